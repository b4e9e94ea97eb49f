#include "XmlNestingGuard.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace Calendar {

namespace {

// Mirrors the token rules of TinyXML 2.6.2 in legacy mode: where it reads a comment, CDATA,
// a declaration, an unknown tag or an attribute value, the walk skips exactly the same bytes,
// so that no "<" it treats as text can hide an element from the count. Entities need the same
// care: TinyXML reads a numeric one up to the next ';' wherever that is, past quotes and '<'.
// Where the walk meets something the parser would not accept, it cannot tell what the parser
// makes of the rest, so the document is refused rather than let through.
class CNestingWalk {
public:
    explicit CNestingWalk(const std::string& text) : m_s(text.c_str()), m_n(std::strlen(text.c_str())), m_p(0) {}

    bool Within(int limit) {
        // Document level: nodes one after another until something is not a tag.
        for (;;) {
            SkipWhite();
            if (AtEnd() || m_s[m_p] != '<') return true;
            Outcome outcome = Node(limit);
            if (outcome == kTooDeep) return false;
            if (outcome == kParseError) return false;  // fail closed: the walk lost the parser
        }
    }

private:
    enum Outcome { kDone, kParseError, kTooDeep };

    static bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }
    // Bytes from 127 up count as letters: GBK names pass.
    static bool IsAlpha(unsigned char c) { return c >= 127 || std::isalpha(c); }
    static bool IsAlphaNum(unsigned char c) { return c >= 127 || std::isalnum(c); }

    bool AtEnd() const { return m_p >= m_n; }
    unsigned char At(size_t i) const { return i < m_n ? static_cast<unsigned char>(m_s[i]) : 0; }
    void SkipWhite() {
        while (!AtEnd() && IsWhite(m_s[m_p])) ++m_p;
    }
    bool StartsWith(const char* tag, bool ignoreCase = false) const {
        for (size_t i = 0; tag[i]; ++i) {
            unsigned char c = At(m_p + i);
            if (!c) return false;
            if (ignoreCase ? std::tolower(c) != std::tolower(static_cast<unsigned char>(tag[i])) : c != static_cast<unsigned char>(tag[i]))
                return false;
        }
        return true;
    }
    // Moves past the next `tag`, or to the end when there is none.
    void SkipPast(const char* tag) {
        const char* found = std::strstr(m_s + m_p, tag);
        m_p = found ? static_cast<size_t>(found - m_s) + std::strlen(tag) : m_n;
    }
    // Where TinyXML's entity reading resumes after the '&' at `p`; false where it fails. A
    // numeric entity runs to the next ';' in the whole text and is accepted when the bytes
    // before that ';', back to the nearest 'x' (hexadecimal) or '#' (decimal), are digits.
    bool SkipEntity() {
        size_t p = m_p;
        if (At(p + 1) != '#' || !At(p + 2)) {
            ++m_p;  // a named entity or a lone '&': no quote or '<' is taken with it
            return true;
        }
        bool hex = At(p + 2) == 'x';
        if (hex && !At(p + 3)) return false;
        size_t from = p + (hex ? 3 : 2);
        const void* found = std::memchr(m_s + from, ';', m_n - from);
        if (!found) return false;
        size_t semicolon = static_cast<size_t>(static_cast<const char*>(found) - m_s);
        for (size_t q = semicolon - 1; At(q) != (hex ? 'x' : '#'); --q) {
            if (!(hex ? std::isxdigit(At(q)) : std::isdigit(At(q)))) return false;
        }
        m_p = semicolon + 1;
        return true;
    }
    // Text as TinyXML reads it with entities, up to `end`; false where an entity fails.
    bool SkipTextTo(char end) {
        while (!AtEnd() && m_s[m_p] != end) {
            if (m_s[m_p] == '&') {
                if (!SkipEntity()) return false;
            } else {
                ++m_p;
            }
        }
        return true;
    }
    void SkipPastChar(char c) {
        const void* found = std::memchr(m_s + m_p, c, m_n - m_p);
        m_p = found ? static_cast<size_t>(static_cast<const char*>(found) - m_s) + 1 : m_n;
    }
    bool ReadName() {
        if (!IsAlpha(At(m_p)) && At(m_p) != '_') return false;
        while (!AtEnd() && (IsAlphaNum(At(m_p)) || At(m_p) == '_' || At(m_p) == '-' || At(m_p) == '.' || At(m_p) == ':'))
            ++m_p;
        return true;
    }

    // name = value, the value quoted or bare.
    bool Attribute() {
        SkipWhite();
        if (AtEnd() || !ReadName()) return false;
        SkipWhite();
        if (At(m_p) != '=') return false;
        ++m_p;
        SkipWhite();
        if (AtEnd()) return false;
        char quote = static_cast<char>(At(m_p));
        if (quote == '\'' || quote == '"') {
            ++m_p;
            if (!SkipTextTo(quote) || AtEnd()) return false;
            ++m_p;
            return true;
        }
        while (!AtEnd() && !IsWhite(m_s[m_p]) && m_s[m_p] != '/' && m_s[m_p] != '>') {
            if (m_s[m_p] == '\'' || m_s[m_p] == '"') return false;
            ++m_p;
        }
        return true;
    }

    // "<?xml": the three known attributes are read as attributes, anything else up to a
    // blank or '>' is stepped over.
    bool Declaration() {
        m_p += 5;
        while (!AtEnd()) {
            if (m_s[m_p] == '>') {
                ++m_p;
                return true;
            }
            SkipWhite();
            if (AtEnd()) break;
            if (StartsWith("version", true) || StartsWith("encoding", true) || StartsWith("standalone", true)) {
                if (!Attribute()) return false;
            } else {
                while (!AtEnd() && m_s[m_p] != '>' && !IsWhite(m_s[m_p])) ++m_p;
            }
        }
        return false;
    }

    // A node that is not an element, at '<'. False when the parser would fail on it.
    bool OtherNode() {
        if (StartsWith("<?xml", true)) return Declaration();
        if (StartsWith("<!--")) {
            m_p += 4;
            SkipPast("-->");
        } else if (StartsWith("<![CDATA[")) {
            m_p += 9;
            SkipPast("]]>");
        } else {
            ++m_p;
            SkipPastChar('>');
        }
        return true;
    }

    bool IsElementStart() const { return At(m_p) == '<' && (IsAlpha(At(m_p + 1)) || At(m_p + 1) == '_'); }

    // One node at '<', with all its descendants; the open elements are counted, not recursed.
    Outcome Node(int limit) {
        if (!IsElementStart()) return OtherNode() ? kDone : kParseError;
        std::vector<std::string> open;
        for (;;) {
            // A start tag.
            ++m_p;
            SkipWhite();
            size_t nameStart = m_p;
            if (!ReadName()) return kParseError;
            std::string name(m_s + nameStart, m_p - nameStart);
            bool selfClosed = false;
            for (;;) {
                SkipWhite();
                if (AtEnd()) return kParseError;
                if (m_s[m_p] == '/') {
                    if (At(m_p + 1) != '>') return kParseError;
                    m_p += 2;
                    selfClosed = true;
                    break;
                }
                if (m_s[m_p] == '>') {
                    ++m_p;
                    break;
                }
                if (!Attribute()) return kParseError;
            }
            // An empty element counts as a level too, as it does in the parsed tree.
            if (static_cast<int>(open.size()) + 1 > limit) return kTooDeep;
            if (!selfClosed) open.push_back(name);
            // The content of the innermost open element, until a child element starts.
            for (;;) {
                if (open.empty()) return kDone;
                SkipWhite();
                if (AtEnd()) return kParseError;
                if (m_s[m_p] != '<') {
                    // Text runs to the next '<' outside an entity; without one the parser fails.
                    if (!SkipTextTo('<') || AtEnd()) return kParseError;
                    continue;
                }
                if (StartsWith("</")) {
                    std::string endTag = "</" + open.back();
                    if (!StartsWith(endTag.c_str())) return kParseError;
                    m_p += endTag.size();
                    SkipWhite();
                    if (At(m_p) != '>') return kParseError;
                    ++m_p;
                    open.pop_back();
                    continue;
                }
                if (IsElementStart()) break;  // a child: read its start tag
                if (!OtherNode()) return kParseError;
            }
        }
    }

    const char* m_s;
    size_t m_n;
    size_t m_p;
};

}  // namespace

bool XmlNestingWithin(const std::string& text, int limit) { return CNestingWalk(text).Within(limit); }

}  // namespace Calendar
