#pragma once
// The save store's text form (name%=%value%;% for every value, nothing
// escaped), how it is read, and what it cannot hold, which Refusal refuses
// (the one rule for the store and the tools): docs/save-format.md, "The
// save store's entries". Change that page with the form.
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
