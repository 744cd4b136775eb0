/*
 * Writes a value tree as an XML document and reads one back. Writing recurses through the tree
 * into a document in memory, turning engine values into objects through their surrogates, and
 * sends it to the stream only when complete. Reading parses the whole stream, rebuilds the tree
 * from element names and turns surrogate objects back into engine values. Both directions limit
 * the nesting depth, and reading also limits the number of values. Errors inside are thrown as
 * exceptions and end in the two public methods, which log them.
 */
#include "persistence/XmlSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <pugixml.hpp>

#include "persistence/SaveTypeNames.h"
#include "persistence/ValueSurrogates.h"
#include "persistence/serial/SerialError.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

namespace {

using serial::SerialError;

// Without a precision, to_chars gives the shortest text that reads back exactly, so 0.1f becomes
// "0.1". NaN and the infinities get fixed spellings that ParseNumber matches first.
template <class T> std::string NumberText(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(v)) return "NaN";
        if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    }
    // The longest shortest-form double takes 24 characters and an int64 takes 20, so the
    // conversion cannot run out of room and its error is not examined.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

template <class T> T ParseNumber(const pugi::xml_node& node) {
    const char* text = node.text().get();
    const char* end = text + std::strlen(text);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::strcmp(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();
        if (!std::strcmp(text, "INF")) return std::numeric_limits<T>::infinity();
        if (!std::strcmp(text, "-INF")) return -std::numeric_limits<T>::infinity();
    }
    T v{};
    auto [stop, error] = std::from_chars(text, end, v);
    // The whole text must be one number in range. "12abc" stops at the "a", " 5" fails because
    // from_chars skips no whitespace, and 3000000000 overflows an <int>; an empty element is
    // rejected too.
    if (error != std::errc() || stop != end || text == end)
        throw SerialError(std::string("<") + node.name() + "> holds \"" + text + "\", not a number");
    return v;
}

// Appends one element per value under the given parent. Depth counts values, not XML elements: the
// root is 0, and a list element or object member is one deeper than its container, while the
// <member> wrapper adds nothing.
class Writer {
public:
    void Value(pugi::xml_node parent, const SaveValue& v, int depth) {
        if (depth > serial::kMaxDepth) throw SerialError("values nested deeper than " + std::to_string(serial::kMaxDepth));
        // Surrogates come first because the visit below has no element for engine values. The
        // resulting object takes the value's own depth, and its scalars sit one level deeper.
        if (const ISerializationSurrogate* surrogate = ValueSurrogates().ForValue(v))
            return Object(parent, surrogate->GetObjectData(v), depth);
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) parent.append_child("null");
                else if constexpr (std::is_same_v<T, bool>) parent.append_child("boolean").text().set(x ? "true" : "false");
                else if constexpr (std::is_same_v<T, int32_t>) parent.append_child("int").text().set(NumberText(x).c_str());
                else if constexpr (std::is_same_v<T, int64_t>) parent.append_child("long").text().set(NumberText(x).c_str());
                else if constexpr (std::is_same_v<T, float>) parent.append_child("float").text().set(NumberText(x).c_str());
                else if constexpr (std::is_same_v<T, double>) parent.append_child("double").text().set(NumberText(x).c_str());
                else if constexpr (std::is_same_v<T, std::string>) {
                    // The text is passed on as a C string, which would be cut silently at the
                    // first NUL.
                    if (x.find('\0') != std::string::npos) throw SerialError("a text with a NUL character");
                    parent.append_child("string").text().set(x.c_str());
                } else if constexpr (std::is_same_v<T, SaveList>) {
                    pugi::xml_node list = parent.append_child("list");
                    for (const auto& e : x) Value(list, e, depth + 1);
                } else if constexpr (std::is_same_v<T, SaveObject>) Object(parent, x, depth);
                else throw SerialError("no surrogate for an engine value");
            },
            v.Get());
    }

private:
    void Object(pugi::xml_node parent, const SaveObject& object, int depth) {
        pugi::xml_node node = parent.append_child("object");
        // A plain map gets no attribute; the reader sees a missing attribute as an empty type, so
        // the map comes back as a map.
        if (!object.type.empty()) node.append_attribute("type").set_value(object.type.c_str());
        for (const auto& [name, member] : object.members) {
            pugi::xml_node slot = node.append_child("member");
            slot.append_attribute("name").set_value(name.c_str());
            Value(slot, member, depth + 1);
        }
    }
};

// Rebuilds a tree from elements. The value count runs over the whole document, so each document
// needs a new Reader.
class Reader {
public:
    SaveValue Value(const pugi::xml_node& node, int depth) {
        if (depth > serial::kMaxDepth) throw SerialError("values nested deeper than " + std::to_string(serial::kMaxDepth));
        // Counts every element read as a value, including the scalars of engine values: a Vec3
        // costs four, the object and its three floats.
        if (++values_ > serial::kMaxValues) throw SerialError("more than " + std::to_string(serial::kMaxValues) + " values");
        const std::string_view kind = node.name();
        if (kind == "null") return {};
        if (kind == "boolean") {
            const std::string_view text = node.text().get();
            if (text != "true" && text != "false") throw SerialError("<boolean> holds \"" + std::string(text) + "\"");
            return text == "true";
        }
        if (kind == "int") return ParseNumber<int32_t>(node);
        if (kind == "long") return ParseNumber<int64_t>(node);
        if (kind == "float") return ParseNumber<float>(node);
        if (kind == "double") return ParseNumber<double>(node);
        if (kind == "string") return std::string(node.text().get());
        if (kind == "list") {
            SaveList list;
            // Skips text and comments between elements; the parse options keep whitespace-only
            // text, so an indented document has such nodes here.
            for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling())
                if (e.type() == pugi::node_element) list.push_back(Value(e, depth + 1));
            return list;
        }
        if (kind == "object") return Object(node, depth);
        throw SerialError("unknown element <" + std::string(kind) + ">");
    }

private:
    SaveValue Object(const pugi::xml_node& node, int depth) {
        const std::string type = node.attribute("type").value();
        const ISerializationSurrogate* surrogate = ValueSurrogates().ForClass(type);
        // Checked before any member is read, so an object of an unknown type is refused without
        // building its content.
        if (!type.empty() && !surrogate && !SaveTypeNames::IsRecord(type))
            throw SerialError("type \"" + type + "\" is not one this program saves");
        SaveObject object{type, {}};
        for (pugi::xml_node slot = node.child("member"); slot; slot = slot.next_sibling("member")) {
            pugi::xml_node value = slot.first_child();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) throw SerialError("member \"" + std::string(slot.attribute("name").value()) + "\" has no value");
            // Repeated names are all kept, in order; a later Find returns the first.
            object.members.emplace_back(slot.attribute("name").value(), Value(value, depth + 1));
        }
        // The members must be read before this, since the surrogate builds the engine value from
        // them and throws when one is missing or mistyped.
        if (surrogate) return surrogate->SetObjectData(object);
        return object;
    }

    size_t values_ = 0;
};

// Keeping whitespace-only text lets a string of only spaces survive, and clearing parse_eol keeps
// carriage returns in text from being turned into line feeds.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;

}  // namespace

void XmlSerializer::Serialize(const SaveValue& value, std::ostream& stream, TextEncoding) {
    try {
        pugi::xml_document document;
        // The tree is complete before anything is saved, so a value that cannot be written leaves
        // the stream untouched.
        Writer().Value(document, value, 0);
        document.save(stream, "", pugi::format_raw, pugi::encoding_utf8);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("XmlSerializer: cannot write the value: ") + e.what());
    }
}

// Consumes the stream to its end, so nothing else can follow the document in it. After an error
// the result is the null value, the same as from a saved <null/>; only the log tells them apart.
SaveValue XmlSerializer::Deserialize(std::istream& stream, TextEncoding) {
    try {
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
        if (!parsed)
            throw SerialError(std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
        pugi::xml_node root = document.document_element();
        if (!root) throw SerialError("the document has no element");
        return Reader().Value(root, 0);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("XmlSerializer: cannot read the value: ") + e.what());
        return {};
    }
}

}  // namespace persistence

// Lets a configuration asset choose this serializer by its type name.
SQUAD_REGISTER_POLYMORPHIC(persistence::ISerializer, persistence::XmlSerializer);
