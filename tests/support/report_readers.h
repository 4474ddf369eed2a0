// Small strict readers of JSON and XML, for tests that read a program's reports back as a CI
// system would: anything malformed is refused, so a report that only looks right fails.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One JSON value, with `kind` telling which other member holds the content. Objects go into a map
// sorted by name, so the order of names in the report is not kept.
struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> fields;

    // An absent name gives a shared Null value, so lookups can be chained: v["a"]["b"] is Null
    // when "a" is absent. A name that holds JSON null looks the same; `fields.count` tells them
    // apart.
    const JsonValue& operator[](const std::string& name) const {
        static const JsonValue missing;
        const auto found = fields.find(name);
        return found == fields.end() ? missing : found->second;
    }
};

// A recursive-descent parser: value() picks the form from the next character and calls itself for
// what arrays and objects contain. The methods share the cursor `at`, which moves only forward,
// and a failure passes straight up to read().
class JsonReader {
  public:
    // False for anything that is not one JSON value, whitespace around it.
    static bool read(const std::string& text, JsonValue& out) {
        JsonReader reader(text);
        // Clears what a reused `out` held before. After a failure it may contain the part read so
        // far.
        out = JsonValue{};
        if (!reader.value(out, 0)) return false;
        reader.blanks();
        // Anything left after the value is refused: "1 2" stops with the cursor on the 2.
        return reader.at == text.size();
    }

  private:
    explicit JsonReader(const std::string& text) : s(text) {}
    // A reference, not a copy, so the text has to outlive the reader; read() ensures this by
    // keeping its reader local.
    const std::string& s;
    size_t at = 0;

    void blanks() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }
    // Leaves the cursor alone on a mismatch, so value() can try the next word. compare() stops at
    // the end of the text, so a short remainder simply differs. "nullx" matches "null" here and
    // then fails in the caller, which finds the x.
    bool word(const char* w) {
        const std::string expected(w);
        if (s.compare(at, expected.size(), expected) != 0) return false;
        at += expected.size();
        return true;
    }
    // Reads from the opening quote through the closing one and appends the decoded characters, so
    // `out` has to be empty on entry.
    bool string(std::string& out) {
        if (at >= s.size() || s[at] != '"') return false;
        ++at;
        while (at < s.size() && s[at] != '"') {
            // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and be
            // refused as control characters.
            const unsigned char c = static_cast<unsigned char>(s[at]);
            if (c < 0x20) return false;
            if (c != '\\') {
                out += char(c);
                ++at;
                continue;
            }
            if (++at >= s.size()) return false;
            const char e = s[at++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (at + 4 > s.size()) return false;
                const unsigned code = unsigned(std::strtoul(s.substr(at, 4).c_str(), nullptr, 16));
                at += 4;
                if (code < 0x80)
                    out += char(code);
                else if (code < 0x800) {
                    out += char(0xC0 | code >> 6);
                    out += char(0x80 | (code & 0x3F));
                } else {
                    out += char(0xE0 | code >> 12);
                    out += char(0x80 | (code >> 6 & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                }
                break;
            }
            default: return false;
            }
        }
        if (at >= s.size()) return false;
        ++at;
        return true;
    }
    // Needs a fresh `out`, as items and fields are added to it. The outermost value has depth 0,
    // so 65 levels may nest; the limit bounds the recursion and with it the stack.
    bool value(JsonValue& out, int depth) {
        if (depth > 64) return false;
        blanks();
        if (at >= s.size()) return false;
        const char c = s[at];
        if (c == '{') {
            out.kind = JsonValue::Object;
            ++at;
            blanks();
            // An empty object is taken here because the loop demands a name first. The same demand
            // refuses the trailing comma in {"a":1,}.
            if (at < s.size() && s[at] == '}') return ++at, true;
            while (true) {
                blanks();
                std::string name;
                if (!string(name)) return false;
                blanks();
                if (at >= s.size() || s[at++] != ':') return false;
                if (out.fields.count(name)) return false; // a name twice is a broken report
                // fields[name] creates the entry, so the check for a repeated name has to come
                // before it.
                if (!value(out.fields[name], depth + 1)) return false;
                blanks();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                return at < s.size() && s[at++] == '}';
            }
        }
        if (c == '[') {
            out.kind = JsonValue::Array;
            ++at;
            blanks();
            if (at < s.size() && s[at] == ']') return ++at, true;
            while (true) {
                // The element is added first and filled in place. The reference stays valid, as
                // the nested call grows that element's own lists and not this one.
                out.items.emplace_back();
                if (!value(out.items.back(), depth + 1)) return false;
                blanks();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                return at < s.size() && s[at++] == ']';
            }
        }
        if (c == '"') {
            out.kind = JsonValue::String;
            return string(out.text);
        }
        if (word("true")) return out.kind = JsonValue::Bool, out.boolean = true, true;
        if (word("false")) return out.kind = JsonValue::Bool, true;
        if (word("null")) return out.kind = JsonValue::Null, true;
        // Whatever matched nothing above must be a number: an optional minus, then a digit. A
        // leading zero followed by another digit, as in 01, is refused.
        const size_t start = at;
        if (at < s.size() && s[at] == '-') ++at;
        if (at >= s.size() || !std::isdigit(static_cast<unsigned char>(s[at]))) return false;
        if (s[at] == '0' && at + 1 < s.size() &&
            std::isdigit(static_cast<unsigned char>(s[at + 1])))
            return false;
        // Gathers characters that can occur in a number, in whatever order; strtod then has to use
        // them all. "1-2" is gathered whole, but strtod stops at the '-', so it is refused.
        while (at < s.size() && (std::isdigit(static_cast<unsigned char>(s[at])) ||
                                 std::string(".eE+-").find(s[at]) != std::string::npos))
            ++at;
        out.kind = JsonValue::Number;
        char* end = nullptr;
        const std::string digits = s.substr(start, at - start);
        out.number = std::strtod(digits.c_str(), &end);
        return *end == '\0';
    }
};

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // the character data directly inside, entities decoded
    std::vector<XmlElement> children;

    // Direct children only, in document order. The pointers lead into `children`, so they hold
    // only while this element lives and that list is unchanged.
    std::vector<const XmlElement*> all(const std::string& childName) const {
        std::vector<const XmlElement*> out;
        for (const XmlElement& child : children)
            if (child.name == childName) out.push_back(&child);
        return out;
    }
    // An absent attribute and an empty one both give an empty string; `attributes.count` tells
    // them apart.
    std::string attribute(const std::string& key) const {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
};

// Works like JsonReader, with element() calling itself for each child. Comments and CDATA sections
// are refused, since name() finds no name character after their '<'.
class XmlReader {
  public:
    // An XML declaration, then one element; false for anything not well formed (tags that do
    // not match, an attribute twice, a raw '<' or '&' in text, an unknown entity).
    static bool read(const std::string& text, XmlElement& root) {
        XmlReader reader(text);
        root = XmlElement{};
        reader.blanks();
        // The declaration is skipped up to its "?>" without a look at what it says.
        if (text.compare(reader.at, 5, "<?xml") == 0) {
            const size_t end = text.find("?>", reader.at);
            if (end == std::string::npos) return false;
            reader.at = end + 2;
        }
        reader.blanks();
        if (!reader.element(root, 0)) return false;
        reader.blanks();
        return reader.at == text.size();
    }

  private:
    explicit XmlReader(const std::string& text) : s(text) {}
    const std::string& s;
    size_t at = 0;

    void blanks() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
            ++at;
    }
    // Appends to `out`, which has to be empty on entry for the final test to mean that a name was
    // found.
    bool name(std::string& out) {
        while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '-' ||
                                 s[at] == '_' || s[at] == ':' || s[at] == '.'))
            out += s[at++];
        return !out.empty();
    }
    // Appends `raw` with its entities replaced. Text is already cut at the next '<', so the check
    // for that character matters for attribute values.
    bool decode(const std::string& raw, std::string& out) {
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '<') return false;
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return false;
            const std::string entity = raw.substr(i + 1, semi - i - 1);
            static const std::map<std::string, char> named = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (named.count(entity))
                out += named.at(entity);
            else if (entity.size() > 1 && entity[0] == '#')
                out += char(std::strtoul(entity.c_str() + 1, nullptr, 10));
            else
                return false;
            // Continues after the ';', so a decoded '&' is not read again: "&amp;lt;" gives
            // "&lt;".
            i = semi;
        }
        return true;
    }
    bool element(XmlElement& out, int depth) {
        if (depth > 64 || at >= s.size() || s[at] != '<') return false;
        ++at;
        if (!name(out.name)) return false;
        while (true) {
            blanks();
            if (at >= s.size()) return false;
            if (s.compare(at, 2, "/>") == 0) return at += 2, true;
            if (s[at] == '>') {
                ++at;
                break;
            }
            std::string key;
            if (!name(key)) return false;
            blanks();
            if (at >= s.size() || s[at++] != '=') return false;
            blanks();
            if (at >= s.size() || s[at] != '"') return false;
            const size_t end = s.find('"', at + 1);
            if (end == std::string::npos) return false;
            std::string decoded;
            if (!decode(s.substr(at + 1, end - at - 1), decoded)) return false;
            if (out.attributes.count(key)) return false;
            out.attributes[key] = decoded;
            at = end + 1;
        }
        while (true) {
            const size_t next = s.find('<', at);
            if (next == std::string::npos) return false;
            // Text is collected piece by piece between the tags: <a>x<b/>y</a> gives "xy", with b
            // among the children.
            if (!decode(s.substr(at, next - at), out.text)) return false;
            at = next;
            if (s.compare(at, 2, "</") == 0) {
                at += 2;
                std::string closing;
                // Each call accepts only its own closing name, so <a><b></a></b> fails inside b.
                if (!name(closing) || closing != out.name) return false;
                blanks();
                return at < s.size() && s[at++] == '>';
            }
            out.children.emplace_back();
            if (!element(out.children.back(), depth + 1)) return false;
        }
    }
};
