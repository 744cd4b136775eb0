/*
 * Encodes a save value as one binary message: a header record, the value's own records and an end
 * marker, appended front to back to a single string. Message decides how the root is written,
 * Value picks the record for anything in an object slot, and Array and Class call back into Value
 * for what they hold. Objects, strings, arrays and the library draw ids from one counter, so ids
 * follow the order in which they are taken. A repeated string or class layout is written as a
 * reference to the earlier id.
 */
#include "persistence/serial/NrbfWriter.h"

#include <cstring>
#include <map>

#include "persistence/SaveTypeNames.h"
#include "persistence/serial/NrbfFormat.h"
#include "persistence/serial/SerialError.h"

namespace persistence::serial {

namespace {

using namespace nrbf;

// The primitive code of a plain number or boolean, or 0 for other values.
Primitive PrimitiveOf(const SaveValue& v) {
    if (v.Is<bool>()) return Primitive::Boolean;
    if (v.Is<int32_t>()) return Primitive::Int32;
    if (v.Is<int64_t>()) return Primitive::Int64;
    if (v.Is<float>()) return Primitive::Single;
    if (v.Is<double>()) return Primitive::Double;
    return Primitive{0};
}

// Called only with a non-zero code from PrimitiveOf, so the default case stands for Double alone.
const char* BoxName(Primitive p) {
    switch (p) {
        case Primitive::Boolean: return "System.Boolean";
        case Primitive::Int32: return "System.Int32";
        case Primitive::Int64: return "System.Int64";
        case Primitive::Single: return "System.Single";
        default: return "System.Double";
    }
}

// One member's declared type: the binary type and its additional information.
struct MemberType {
    // Decides which of the other two fields counts; the unused ones stay zero or empty, so equal
    // types add equal bytes to the layout key in Class.
    BinaryType binary;
    Primitive primitive{0};  // Primitive, PrimitiveArray
    std::string className;   // Class
};

// Good for one message: Message moves the output away, and the id counter and the tables of
// written strings and layouts are not reset.
class Writer {
public:
    explicit Writer(const SurrogateSelector* surrogates) : surrogates_(surrogates) {}

    std::string Message(const SaveValue& root) {
        Byte(static_cast<uint8_t>(Record::SerializedStreamHeader));
        // Id 1 is right because next_ starts at 1 and a root string, list or object takes its id
        // before anything nested or the library does. A null root has no object, hence 0.
        Int32(root.IsNull() ? 0 : 1);  // the root is the first object
        Int32(-1);
        Int32(1);
        Int32(0);
        // Value would write a bare number without an id, leaving the header's root id pointing at
        // nothing, so a primitive root is wrapped in a one-member class that has an id.
        if (Primitive p = PrimitiveOf(root); p != Primitive{0}) BoxedPrimitive(root, p);
        else Value(root, 0);
        Byte(static_cast<uint8_t>(Record::MessageEnd));
        return std::move(out_);
    }

private:
    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Int32(int32_t v) { Raw(&v, 4); }
    // Copies the bytes in host order; the format's little-endian numbers therefore rely on a
    // little-endian host.
    void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    void Text(const std::string& s) {
        // Length-prefixed: the byte count in 7-bit groups, low group first.
        uint32_t n = static_cast<uint32_t>(s.size());
        // A length of 300 gives 0xAC (low seven bits 44, plus the continuation bit) and then 0x02.
        // The do loop makes an empty string still write its single 0 byte.
        do {
            uint8_t group = n & 0x7F;
            n >>= 7;
            Byte(n ? (group | 0x80) : group);
        } while (n);
        out_ += s;
    }
    void PrimitiveValue(const SaveValue& v) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // bool is tested first because it also counts as arithmetic. Non-arithmetic
                // alternatives write nothing, so callers check PrimitiveOf beforehand.
                if constexpr (std::is_same_v<T, bool>) Byte(x ? 1 : 0);
                else if constexpr (std::is_arithmetic_v<T>) Raw(&x, sizeof(T));
            },
            v.Get());
    }

    // Writes the library record on first use and afterwards just returns its id. Since it may
    // append a whole record, call it before the first byte of the record that needs the id.
    int32_t Library() {
        if (library_ == 0) {
            library_ = next_++;
            Byte(static_cast<uint8_t>(Record::BinaryLibrary));
            Int32(library_);
            Text(SaveTypeNames::kLibrary);
        }
        return library_;
    }

    void BoxedPrimitive(const SaveValue& v, Primitive p) {
        Byte(static_cast<uint8_t>(Record::SystemClassWithMembersAndTypes));
        Int32(next_++);
        Text(BoxName(p));
        Int32(1);
        Text(kBoxedValueMember);
        Byte(static_cast<uint8_t>(BinaryType::Primitive));
        Byte(static_cast<uint8_t>(p));
        PrimitiveValue(v);
    }

    // A value in a slot that holds a record.
    void Value(const SaveValue& v, int depth) {
        // The root has depth 0 and each list or object adds one, so depth 64 is still written and
        // 65 throws. This bounds the recursion.
        if (depth > kMaxDepth) throw SerialError("values nested deeper than " + std::to_string(kMaxDepth));
        if (v.IsNull()) return Byte(static_cast<uint8_t>(Record::ObjectNull));
        if (Primitive p = PrimitiveOf(v); p != Primitive{0}) {
            // The slot declares no primitive type, so the value carries its own type code; Class
            // skips this for members whose type it has declared.
            Byte(static_cast<uint8_t>(Record::MemberPrimitiveTyped));
            Byte(static_cast<uint8_t>(p));
            return PrimitiveValue(v);
        }
        if (const auto* text = v.As<std::string>()) return String(*text);
        if (const auto* list = v.As<SaveList>()) return Array(*list, depth);
        if (const auto* object = v.As<SaveObject>())
            return Class(object->type.empty() ? SaveTypeNames::kMap : object->type, object->members, depth);
        // What remains is an engine value: its surrogate supplies a class name and members, and it
        // is then written like any other object.
        const ISerializationSurrogate* surrogate = surrogates_ ? surrogates_->ForValue(v) : nullptr;
        if (!surrogate) throw SerialError("no surrogate for an engine value");
        Class(surrogate->ClassName(), surrogate->GetObjectData(v).members, depth);
    }

    void String(const std::string& text) {
        // Stores the id the string will get if it is new, so next_ must not move before the record
        // below takes it. Only strings are shared this way; equal lists and objects are written
        // out in full each time.
        auto [it, added] = strings_.try_emplace(text, next_);
        if (!added) {
            Byte(static_cast<uint8_t>(Record::MemberReference));
            return Int32(it->second);
        }
        Byte(static_cast<uint8_t>(Record::BinaryObjectString));
        Int32(next_++);
        Text(text);
    }

    // The primitive all elements share, or 0 (also for an empty list).
    static Primitive CommonPrimitive(const SaveList& list) {
        // An int32 next to an int64 counts as mixed, and strings yield 0 as well; such lists
        // become object arrays whose elements are full records.
        if (list.empty()) return Primitive{0};
        Primitive first = PrimitiveOf(list.front());
        for (const auto& e : list)
            if (PrimitiveOf(e) != first) return Primitive{0};
        return first;
    }

    void Array(const SaveList& list, int depth) {
        const Primitive common = CommonPrimitive(list);
        // TypeOf makes the same choice through CommonPrimitive; the two must agree, or a member's
        // declared type would not match the array record that follows.
        Byte(static_cast<uint8_t>(common != Primitive{0} ? Record::ArraySinglePrimitive : Record::ArraySingleObject));
        Int32(next_++);
        Int32(static_cast<int32_t>(list.size()));
        if (common != Primitive{0}) {
            Byte(static_cast<uint8_t>(common));
            for (const auto& e : list) PrimitiveValue(e);
            return;
        }
        for (size_t i = 0; i < list.size();) {
            // Runs of nulls are packed with a one-byte count, hence the cap of 255: 300 nulls
            // become records of 255 and 45. A lone null goes through Value as a plain null record.
            size_t nulls = 0;
            while (i + nulls < list.size() && nulls < 255 && list[i + nulls].IsNull()) ++nulls;
            if (nulls >= 2) {
                Byte(static_cast<uint8_t>(Record::ObjectNullMultiple256));
                Byte(static_cast<uint8_t>(nulls));
                i += nulls;
            } else {
                Value(list[i++], depth + 1);
            }
        }
    }

    // The declared type has to match what Class later writes for the member, so these tests mirror
    // the ones in Value.
    MemberType TypeOf(const SaveValue& v) const {
        if (Primitive p = PrimitiveOf(v); p != Primitive{0}) return {BinaryType::Primitive, p, {}};
        if (v.Is<std::string>()) return {BinaryType::String, {}, {}};
        if (const auto* list = v.As<SaveList>()) {
            Primitive common = CommonPrimitive(*list);
            if (common != Primitive{0}) return {BinaryType::PrimitiveArray, common, {}};
            return {BinaryType::ObjectArray, {}, {}};
        }
        if (const auto* object = v.As<SaveObject>())
            return {BinaryType::Class, {}, object->type.empty() ? SaveTypeNames::kMap : object->type};
        if (const auto* surrogate = surrogates_ ? surrogates_->ForValue(v) : nullptr)
            return {BinaryType::Class, {}, surrogate->ClassName()};
        // An engine value without a surrogate also ends up here, and Value throws when it reaches
        // it.
        return {BinaryType::Object, {}, {}};  // null
    }

    void Class(const std::string& name, const std::vector<std::pair<std::string, SaveValue>>& members, int depth) {
        std::vector<MemberType> types;
        types.reserve(members.size());
        // The key covers the class name and each member's name and type, with zero bytes as
        // separators. The same class with "hp" as int32 in one object and null in another
        // therefore has two layouts, and each is described once.
        std::string layout = name;
        layout.push_back('\0');
        for (const auto& [member, value] : members) {
            types.push_back(TypeOf(value));
            layout += member;
            layout.push_back('\0');
            layout.push_back(static_cast<char>(types.back().binary));
            layout.push_back(static_cast<char>(types.back().primitive));
            layout += types.back().className;
            layout.push_back('\0');
        }
        // Taken before Library() can use up a number, which keeps a root object at id 1.
        const int32_t id = next_++;
        auto known = layouts_.find(layout);
        if (known != layouts_.end()) {
            Byte(static_cast<uint8_t>(Record::ClassWithId));
            Int32(id);
            // Refers to the first object written with this layout, so names and types are not
            // repeated.
            Int32(known->second);
        } else {
            const int32_t library = Library();
            // Recorded before the members are written, so a nested object of the same layout can
            // already refer to this one.
            layouts_.emplace(std::move(layout), id);
            Byte(static_cast<uint8_t>(Record::ClassWithMembersAndTypes));
            Int32(id);
            Text(name);
            Int32(static_cast<int32_t>(members.size()));
            for (const auto& member : members) Text(member.first);
            // All type codes come first, then the extra information, in member order and only for
            // the kinds that have any.
            for (const auto& type : types) Byte(static_cast<uint8_t>(type.binary));
            for (const auto& type : types) {
                if (type.binary == BinaryType::Primitive || type.binary == BinaryType::PrimitiveArray)
                    Byte(static_cast<uint8_t>(type.primitive));
                else if (type.binary == BinaryType::Class) {
                    Text(type.className);
                    Int32(library);
                }
            }
            Int32(library);
        }
        for (size_t i = 0; i < members.size(); ++i) {
            // The type is already declared, so only the raw bytes follow, without a record or
            // code.
            if (types[i].binary == BinaryType::Primitive) PrimitiveValue(members[i].second);
            else Value(members[i].second, depth + 1);
        }
    }

    const SurrogateSelector* surrogates_;
    std::string out_;
    int32_t next_ = 1;
    // 0 means no library record has been written yet; real ids start at 1.
    int32_t library_ = 0;
    std::map<std::string, int32_t> strings_;
    std::map<std::string, int32_t> layouts_;
};

}  // namespace

std::string WriteNrbf(const SaveValue& root, const SurrogateSelector* surrogates) {
    return Writer(surrogates).Message(root);
}

}  // namespace persistence::serial
