// TinyXML parses nested elements by recursion without any limit, so a deeply nested file
// (a few hundred thousand levels) overflows the stack. This guard walks the text the way
// TinyXML's parser does, in its byte-wise (legacy) mode, counting open elements without
// recursing, so that such a file can be refused before it is parsed.
#pragma once
#include <string>

namespace Calendar {

// The deepest element nesting a stored document may have; the root element counts as 1.
const int kMaxXmlNesting = 64;

// False when the parser would, at some point, hold more than `limit` elements open, and also
// where the walk meets text the parser would stop on: past such a point the walk cannot be
// sure it still reads the text as the parser does, so the document is refused (fail closed).
bool XmlNestingWithin(const std::string& text, int limit);

}  // namespace Calendar
