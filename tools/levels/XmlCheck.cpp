/*
 * Finds the places where a text is not well-formed XML, each with line, column and message. A
 * first pass over the bytes checks encoding and characters; then one cursor, shared by all the
 * methods, moves through the markup. A method is entered with the cursor on the first character of
 * its construct and leaves it behind the last. The names of open elements form a stack that end
 * tags must match. Some faults are noted and the scan goes on; others set a stop flag, because
 * what follows could not be placed. The caller's limit caps the list.
 */
#include "tools/levels/XmlCheck.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace {

// XML's own four white-space characters. The standard isspace would also take vertical tab and
// form feed and depends on the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and are all accepted, so names in other
// scripts pass without decoding. The parameter must be unsigned, since a signed char would be
// negative there.
bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The characters XML 1.0 allows.
bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Good for one run, which moves the fault list out. It keeps views into the text, so the text must
// outlive it.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t limit) : t_(text), limit_(limit) {}

    std::vector<XmlFault> Run() {
        // Runs over the whole text first, so its faults stand before the structural ones and the
        // list is not sorted by place.
        CheckCharacters();
        if (At("\xEF\xBB\xBF")) p_ += 3;
        // Taken after the byte order mark is skipped, so an XML declaration at offset 3 behind the
        // mark still counts as first.
        const std::size_t first = p_;
        bool rooted = false;
        // The longer openings are tried before the plain '<', which would match them all. Each
        // branch moves the cursor or stops the scan, so the loop ends.
        while (!End() && !Done()) {
            if (IsSpace(t_[p_])) {
                ++p_;
            } else if (At("<!--")) {
                Comment();
            } else if (At("<?")) {
                Instruction(first);
            } else if (At("<!DOCTYPE")) {
                // Only noted: the DOCTYPE is still read, which takes the cursor past it.
                if (rooted || doctype_) Fault(p_, "a DOCTYPE must come once, before the root element");
                Doctype();
            } else if (At("<") && p_ + 1 < t_.size() && IsNameStart(static_cast<unsigned char>(t_[p_ + 1]))) {
                if (rooted) {
                    Stop(p_, "a second root element; a document has one");
                    break;
                }
                rooted = true;
                Element();
            } else if (At("<")) {
                Stop(p_, "'<' that starts no tag");
            } else {
                // The loop after this skips to the next '<', so a run of stray text gives one
                // fault and not one for each character.
                Fault(p_, rooted ? "text after the root element" : "text before the root element");
                while (!End() && t_[p_] != '<') ++p_;
            }
        }
        // After a stop the real cause is already listed, and the root may simply not have been
        // reached.
        if (!rooted && !stopped_) Fault(t_.size(), "no root element");
        return std::move(faults_);
    }

private:
    bool End() const { return p_ >= t_.size(); }
    bool Done() const { return stopped_ || faults_.size() >= limit_; }
    // The comparison shortens itself near the end of the text, so callers need no length test. It
    // does need the cursor to be no greater than the text's size, or it throws.
    bool At(std::string_view s) const { return t_.compare(p_, s.size(), s) == 0; }

    void Fault(std::size_t at, std::string message) {
        if (faults_.size() >= limit_) return;
        XmlFault f;
        f.line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < at && i < t_.size(); ++i)
            if (t_[i] == '\n') {
                ++f.line;
                lineStart = i + 1;
            }
        f.column = static_cast<int>(at - lineStart) + 1;
        f.message = std::move(message);
        faults_.push_back(std::move(f));
    }
    // A fault after which the structure cannot be followed.
    void Stop(std::size_t at, std::string message) {
        Fault(at, std::move(message));
        stopped_ = true;
    }

    // Returns a view into the text, or an empty one with the cursor unmoved when no name starts
    // here.
    std::string_view Name() {
        const std::size_t start = p_;
        if (End() || !IsNameStart(static_cast<unsigned char>(t_[p_]))) return {};
        while (!End() && IsNameChar(static_cast<unsigned char>(t_[p_]))) ++p_;
        return t_.substr(start, p_ - start);
    }
    void SkipSpace() {
        while (!End() && IsSpace(t_[p_])) ++p_;
    }

    // UTF-8 throughout, and only characters XML allows; a few faults at most.
    void CheckCharacters() {
        // A separate cap, so that a file in another encoding does not flood the list before the
        // structure is looked at.
        int reported = 0;
        const auto* s = reinterpret_cast<const unsigned char*>(t_.data());
        const std::size_t n = t_.size();
        for (std::size_t i = 0; i < n && reported < 5;) {
            std::uint32_t c = s[i];
            // The leading bits give the length: 110 means two bytes, 1110 three, 11110 four. A
            // continuation byte in first place gets 0 and is refused.
            std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
            bool ok = len > 0 && i + len <= n;
            if (ok && len > 1) {
                // Keeps only the lead byte's payload. For E2 82 AC the mask is 0x0F, leaving 2;
                // the next bytes make it 0x82 and then 0x20AC.
                c &= 0xFFu >> (len + 1);
                for (std::size_t k = 1; k < len && ok; ++k) {
                    ok = (s[i + k] & 0xC0) == 0x80;
                    c = (c << 6) | (s[i + k] & 0x3F);
                }
                // Overlong forms and surrogates are not UTF-8.
                static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
                // C0 80, for example, decodes to 0 in two bytes, below the least value of 0x80,
                // and is refused. Values above 0x10FFFF pass here and are caught by IsXmlChar
                // below.
                ok = ok && c >= kLeast[len] && !(c >= 0xD800 && c <= 0xDFFF);
            }
            if (!ok) {
                Fault(i, "bytes that are not UTF-8");
                ++reported;
                // Moves on by one byte only, since the next may start a good character; one broken
                // sequence can therefore give several faults.
                ++i;
                continue;
            }
            if (!IsXmlChar(c)) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
                Fault(i, std::string("the character ") + hex + ", which XML does not allow");
                ++reported;
            }
            i += len;
        }
    }

    void Comment() {
        const std::size_t start = p_;
        p_ += 4;
        for (;;) {
            // The search starts behind the opening, so the dashes of "<!-->" are not taken for its
            // end.
            std::size_t dashes = t_.find("--", p_);
            if (dashes == std::string_view::npos) {
                Stop(start, "a comment that never ends");
                return;
            }
            if (dashes + 2 < t_.size() && t_[dashes + 2] == '>') {
                p_ = dashes + 3;
                return;
            }
            Fault(dashes, "a comment holds \"--\", which XML does not allow inside a comment");
            // Skips the whole run of dashes. In "--->" it leads to the '>', which is taken as the
            // end after the fault; in "a -- b" the comment goes on behind the dashes.
            std::size_t q = dashes;
            while (q < t_.size() && t_[q] == '-') ++q;
            if (q < t_.size() && t_[q] == '>') {
                p_ = q + 1;
                return;
            }
            p_ = q;
        }
    }

    // <?target ...?>; the declaration <?xml ...?> only where the document starts.
    void Instruction(std::size_t declarationAt) {
        const std::size_t start = p_;
        p_ += 2;
        std::string_view target = Name();
        if (target.empty()) {
            Stop(start, "'<?' without a name");
            return;
        }
        // Setting bit 0x20 lowers the letters, because the name is reserved in every mix of case.
        const bool xml =
            target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
        // "<?XML" is a fault even at the start, since the declaration must be in lower case.
        if (xml && (start != declarationAt || target != "xml"))
            Fault(start,
                  "an XML declaration must be the very first thing in the document (and a processing "
                  "instruction may not be named xml)");
        if (!End() && !IsSpace(t_[p_]) && !At("?>")) Fault(p_, "a space must follow the name after '<?'");
        // The contents are passed over unread, and a '>' without the '?' does not end them.
        std::size_t end = t_.find("?>", p_);
        if (end == std::string_view::npos) {
            Stop(start, "a processing instruction that never ends");
            return;
        }
        p_ = end + 2;
    }

    void Doctype() {
        const std::size_t start = p_;
        doctype_ = true;
        p_ += 9;
        // Counts the brackets of the internal subset. In <!DOCTYPE a [<!ENTITY b "c">]> the first
        // '>' is met at depth 1 and passed; the last, at depth 0, ends it.
        int depth = 0;
        while (!End()) {
            char c = t_[p_];
            if (c == '"' || c == '\'') {
                // Quoted text is jumped as a whole, so a '>' or bracket inside it is not counted.
                std::size_t close = t_.find(c, p_ + 1);
                if (close == std::string_view::npos) break;
                p_ = close + 1;
                continue;
            }
            if (c == '[') ++depth;
            if (c == ']') --depth;
            ++p_;
            if (c == '>' && depth <= 0) return;
        }
        Stop(start, "a DOCTYPE that never ends");
    }

    // At '&': one of the five entities, a character reference, or (when a
    // DOCTYPE may declare it) any name.
    void Reference() {
        const std::size_t start = p_;
        ++p_;
        bool ok = false;
        if (At("#")) {
            ++p_;
            // Only a lower-case x marks a hexadecimal reference; "&#X41;" has no digits by this
            // reading and is refused.
            const bool hex = At("x");
            if (hex) ++p_;
            std::uint32_t value = 0;
            std::size_t digits = 0;
            for (; !End(); ++p_, ++digits) {
                char c = t_[p_];
                int d = c >= '0' && c <= '9'                            ? c - '0'
                        : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                        : -1;
                if (d < 0) break;
                // Stops growing once it is past the largest character. Otherwise "&#x100000041;"
                // would wrap around in 32 bits and pass as 0x41.
                value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            }
            ok = digits > 0 && At(";");
            // The form is right but the character is not, as in "&#0;", so the cursor goes on
            // behind the ';'.
            if (ok && !IsXmlChar(value)) {
                Fault(start, "a character reference to a character XML does not allow");
                ++p_;
                return;
            }
        } else {
            std::string_view name = Name();
            ok = !name.empty() && At(";");
            if (ok && !doctype_ && name != "lt" && name != "gt" && name != "amp" && name != "apos" && name != "quot") {
                Fault(start, "&" + std::string(name) + "; is not defined (XML has &lt; &gt; &amp; &apos; &quot;)");
                ++p_;
                return;
            }
        }
        if (!ok) {
            Fault(start, "'&' that starts no reference; write it &amp;");
            // Goes back to just behind the '&', so that markup or a closing quote passed while
            // reading is still seen.
            p_ = start + 1;
            return;
        }
        ++p_;  // the ';'
    }

    // At '<' and a name: the tag, and the element open until its end tag
    // when it is not empty.
    void StartTag() {
        const std::size_t start = p_;
        ++p_;
        std::string_view name = Name();
        std::unordered_set<std::string_view> attributes;
        for (;;) {
            // If the cursor has not moved after skipping space, an attribute touches what came
            // before it, as in <a b="1"c="2">. The tag's end is tested first because it needs no
            // space.
            const std::size_t before = p_;
            SkipSpace();
            if (End()) {
                Stop(start, "the tag <" + std::string(name) + " never ends");
                return;
            }
            if (At("/>")) {
                p_ += 2;
                return;
            }
            if (At(">")) {
                ++p_;
                // Only a tag that is not empty is pushed; "<a/>" returns above and expects no end
                // tag.
                open_.push_back(name);
                return;
            }
            if (p_ == before) {
                Stop(p_, "a space must come before each attribute of <" + std::string(name) + ">");
                return;
            }
            const std::size_t at = p_;
            std::string_view attribute = Name();
            if (attribute.empty()) {
                Stop(p_, "expected an attribute, '>' or '/>' in <" + std::string(name) + ">");
                return;
            }
            SkipSpace();
            if (!At("=")) {
                Stop(p_, "the attribute " + std::string(attribute) + " has no '=' and value");
                return;
            }
            ++p_;
            SkipSpace();
            if (End() || (t_[p_] != '"' && t_[p_] != '\'')) {
                Stop(p_, "the value of the attribute " + std::string(attribute) + " must be in quotes");
                return;
            }
            const char quote = t_[p_++];
            // Reference moves the cursor itself, hence the continue. The limit is tested too,
            // since a long value could hold many faults.
            while (!End() && t_[p_] != quote && !Done()) {
                if (t_[p_] == '&') {
                    Reference();
                    continue;
                }
                if (t_[p_] == '<') Fault(p_, "'<' in the value of the attribute " + std::string(attribute));
                ++p_;
            }
            if (End()) {
                Stop(at, "the value of the attribute " + std::string(attribute) + " never ends");
                return;
            }
            ++p_;
            // Tested after the value has been read, so a repeated attribute does not end the scan
            // of the tag.
            if (!attributes.insert(attribute).second)
                Fault(at, "the attribute " + std::string(attribute) + " is given twice");
        }
    }

    void EndTag() {
        const std::size_t start = p_;
        p_ += 2;
        std::string_view name = Name();
        SkipSpace();
        if (name.empty() || !At(">")) {
            Stop(start, "an end tag must be </name>");
            return;
        }
        ++p_;
        // Reading the top of the stack needs an open element; the only caller's loop runs only
        // while there is one. A mismatch stops the scan, as it cannot be told which tag is
        // missing.
        if (name != open_.back()) {
            Stop(start, "</" + std::string(name) + "> ends <" + std::string(open_.back()) + ">");
            return;
        }
        open_.pop_back();
    }

    // The root element and all it holds; a loop, not recursion, so depth costs no stack.
    void Element() {
        StartTag();
        // An empty root leaves the stack empty, and the loop never runs. Otherwise it ends when
        // the root's own end tag is popped, and Run deals with what follows.
        while (!open_.empty() && !Done()) {
            if (End()) {
                Stop(t_.size(), "the document ends inside <" + std::string(open_.back()) + ">");
                return;
            }
            const char c = t_[p_];
            if (c == '<') {
                if (At("<!--")) {
                    Comment();
                } else if (At("<![CDATA[")) {
                    // The search starts behind the nine characters of the opening. Nothing inside
                    // is examined, since '<' and '&' are plain text there.
                    std::size_t end = t_.find("]]>", p_ + 9);
                    if (end == std::string_view::npos) {
                        Stop(p_, "a CDATA section that never ends");
                        return;
                    }
                    p_ = end + 3;
                } else if (At("<?")) {
                    // No tag can start at this position, so an instruction named xml inside the
                    // root is always a fault.
                    Instruction(std::string_view::npos);
                } else if (At("</")) {
                    EndTag();
                } else if (p_ + 1 < t_.size() && IsNameStart(static_cast<unsigned char>(t_[p_ + 1]))) {
                    StartTag();
                } else {
                    Stop(p_, "'<' that starts no tag; write it &lt;");
                }
            } else if (c == '&') {
                Reference();
            } else {
                if (c == ']' && At("]]>")) Fault(p_, "\"]]>\" in text; write it ]]&gt;");
                // One byte at a time, so in "]]]>" the forbidden ending is still found from the
                // second bracket.
                ++p_;
            }
        }
    }

    std::string_view t_;
    std::size_t p_ = 0;
    std::size_t limit_;
    std::vector<XmlFault> faults_;
    // Views into the text, innermost element last; no names are copied.
    std::vector<std::string_view> open_;
    bool stopped_ = false;
    bool doctype_ = false;
};

}  // namespace

std::vector<XmlFault> XmlWellFormedFaults(std::string_view text, std::size_t limit) {
    // With no room for a fault there is nothing to report, so an empty result for limit 0 says
    // nothing about the text.
    if (limit == 0) return {};
    return Scanner(text, limit).Run();
}
