#pragma once
// The save store's text form: for every value, name + "%=%" + value + "%;%",
// all concatenated with nothing before, between or after them. Nothing is
// escaped.
//
// Reading splits the text on every "%;%" (dropping empty pieces), each piece
// on every "%=%" (dropping empty parts), and takes the first part as the
// name, the second as the value.
//
// What the form cannot hold, and so what Refusal refuses (the one rule for
// the store and the tools): an empty name or value; "%;%" or "%=%" anywhere;
// a name ending in "%;" or "%=", and a value that is ";", starts with ";%" or
// ends with "%;", because these fuse with the separator beside them. Every
// other name and value reads back as it was, whatever stands around it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SaveText {
    static constexpr std::string_view kPair = "%=%";
    static constexpr std::string_view kEnd = "%;%";

    using Entries = std::vector<std::pair<std::string, std::string>>;

    enum class Part { Name, Value };
    // Why text cannot stand in the form as a name or a value (a sentence that
    // starts with "must", e.g. "must not be empty"), or empty text when it can.
    static std::string Refusal(Part part, std::string_view text);
    // The same for an entry: "the name must ..." or "the value must ...".
    static std::string Refusal(std::string_view name, std::string_view value);
    static bool CanHold(std::string_view name, std::string_view value) { return Refusal(name, value).empty(); }

    // The text of the entries, in their order.
    static std::string Build(const Entries& entries);

    struct Read {
        Entries entries;  // in text order; a name may come twice
        // Pieces that do not read whole: without a name and a value, or with
        // a name or value the form cannot hold (skipped), or with parts after
        // the value (ignored).
        size_t flaws = 0;
    };
    static Read Parse(std::string_view text);
};
