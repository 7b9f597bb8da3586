#pragma once
// Whether a text is well-formed XML 1.0, as the standard tools (xmllint, an
// author's editor) require. The game's reader is lenient (a comment holding
// "--", an undefined entity, a second root element all pass it), so the
// level checker holds documents to this as well: what the game takes is not
// always what the authors' tools can open.
//
// Checked: the characters (UTF-8, no control characters), names, tags and
// their nesting, attributes (quoted, not repeated, no "<"), references
// (&lt; &gt; &amp; &apos; &quot; and character references; any name when a
// DOCTYPE may declare it), comments (no "--" inside, none ending in "-"),
// CDATA sections, processing instructions (not named "xml" except the
// declaration, which comes first), one root element and nothing but
// comments, processing instructions and spaces around it. A DOCTYPE is
// skipped, not read.
#include <string>
#include <string_view>
#include <vector>

struct XmlFault {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in bytes
    std::string message;
};

// The faults in the order met, at most `limit`; empty when the text is
// well-formed. After a fault in the structure (a tag) the scan stops.
std::vector<XmlFault> XmlWellFormedFaults(std::string_view text, std::size_t limit = 20);
