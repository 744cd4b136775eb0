/*
 * Parses a binary object stream into a SaveValue tree in one forward pass. Message checks the
 * header, reads the root through Value and insists that the stream ends after it; Value dispatches
 * on the record kind and recurses through Members and ObjectArray. Class records leave their
 * layout in layouts_ and texts go into strings_, so later records can refer back to them by id,
 * never forward. Nesting is limited by kMaxDepth and the total of values by kMaxValues. A check
 * that does not hold ends in Fail, which throws SerialError.
 */
#include "persistence/serial/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "persistence/SaveTypeNames.h"
#include "persistence/serial/NrbfFormat.h"
#include "persistence/serial/SerialError.h"

namespace persistence::serial {

namespace {

using namespace nrbf;
static_assert(std::endian::native == std::endian::little, "the format is little-endian");

struct MemberType {
    BinaryType binary;
    Primitive primitive{0};
};

// The layout of a class record, kept by object id for the class records that refer to it.
struct Layout {
    std::string name;
    bool system = false;
    // names[i] and types[i] describe the same member.
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

class Reader {
public:
    // Keeps a view, so the bytes must outlive the reader. surrogates may be null; then no engine
    // class is accepted by way of a surrogate.
    Reader(std::string_view in, const SurrogateSelector* surrogates) : in_(in), surrogates_(surrogates) {}

    SaveValue Message() {
        if (Byte() != static_cast<uint8_t>(Record::SerializedStreamHeader)) Fail("the stream has no serialization header");
        const int32_t rootId = Int32();
        Int32();  // header id
        const int32_t major = Int32(), minor = Int32();
        if (major != 1 || minor != 0) Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
        SaveValue root = Value(0);
        // lastId_ is the root's id here, because Value sets it after the nested objects have been
        // read. A null root leaves it 0.
        if (lastId_ != rootId) Fail("the root is object " + std::to_string(lastId_) + ", the header says " + std::to_string(rootId));
        // NextRecord passes over libraries, so those may still stand before the end mark.
        if (NextRecord() != Record::MessageEnd) Fail("a second root record");
        if (pos_ != in_.size()) Fail("bytes after the message end");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        // at_ is the start of the item read last, so the message points at that item and not
        // behind it.
        throw SerialError(what + " (at byte " + std::to_string(at_) + ")");
    }
    void Need(size_t n) {
        // Subtracting cannot wrap, because pos_ never passes the size, whereas pos_ + n could.
        if (in_.size() - pos_ < n) Fail("the stream ends early");
    }
    uint8_t Byte() {
        at_ = pos_;
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    template <class T> T Scalar() {
        at_ = pos_;
        Need(sizeof(T));
        T v;
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t Int32() { return Scalar<int32_t>(); }
    int32_t Count(const char* what, size_t minBytesEach) {
        const int32_t n = Int32();
        if (n < 0) Fail(std::string("negative ") + what);
        // Refuses an impossible count before anything is reserved: with 100 bytes left and 2 bytes
        // each, 51 fails. Passing 0 turns the test off, for lengths that runs of nulls may fill
        // with few bytes.
        if (minBytesEach && static_cast<size_t>(n) > (in_.size() - pos_) / minBytesEach)
            Fail(std::string(what) + " " + std::to_string(n) + " exceeds what the stream holds");
        return n;
    }
    std::string Text() {
        const size_t start = pos_;
        uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, and a set high bit says another
        // follows: 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("a text length longer than five bytes");
            uint8_t group = Byte();
            // The fifth group starts at bit 28, so a value up to 7 reaches bit 30 at most. A
            // continuation bit here exceeds 7 too and fails.
            if (shift == 28 && group > 0x07) Fail("a text length beyond the 32-bit range");
            length |= static_cast<uint32_t>(group & 0x7F) << shift;
            if (!(group & 0x80)) break;
        }
        // A text that runs past the end is reported at its length prefix, not at the prefix's last
        // byte.
        at_ = start;
        if (length > std::numeric_limits<int32_t>::max()) Fail("a text length beyond the 32-bit range");
        Need(length);
        std::string s(in_.substr(pos_, length));
        pos_ += length;
        return s;
    }
    void NewObject(int32_t id) {
        if (id <= 0) Fail("object id " + std::to_string(id) + " is not positive");
        // Objects, texts and libraries share one set of ids.
        if (!ids_.insert(id).second) Fail("object id " + std::to_string(id) + " is used twice");
    }
    void CountValues(size_t n) {
        values_ += n;
        // Runs of nulls make many elements out of a few bytes, so the stream's size alone does not
        // bound the tree; this total does.
        if (values_ > kMaxValues) Fail("more than " + std::to_string(kMaxValues) + " values");
    }

    // The next record kind, after any library records (which are kept).
    Record NextRecord() {
        // Any number of libraries may precede a record, each counted as a value. The kind is
        // returned unchecked, and callers refuse those they do not handle.
        for (;;) {
            CountValues(1);
            const uint8_t kind = Byte();
            if (kind != static_cast<uint8_t>(Record::BinaryLibrary)) return static_cast<Record>(kind);
            const int32_t id = Int32();
            NewObject(id);
            libraries_[id] = Text();
        }
    }

    SaveValue PrimitiveValue(Primitive p) {
        switch (p) {
            case Primitive::Boolean: {
                uint8_t b = Byte();
                if (b > 1) Fail("a boolean that is neither 0 nor 1");
                return b == 1;
            }
            // Kinds of up to 16 bits widen to int32. UInt32 goes to int64, since 4294967295 does
            // not fit an int32.
            case Primitive::Byte: return static_cast<int32_t>(Scalar<uint8_t>());
            case Primitive::SByte: return static_cast<int32_t>(Scalar<int8_t>());
            case Primitive::Int16: return static_cast<int32_t>(Scalar<int16_t>());
            case Primitive::UInt16: return static_cast<int32_t>(Scalar<uint16_t>());
            case Primitive::Int32: return Scalar<int32_t>();
            case Primitive::UInt32: return static_cast<int64_t>(Scalar<uint32_t>());
            case Primitive::Int64: return Scalar<int64_t>();
            case Primitive::UInt64: {
                uint64_t v = Scalar<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Fail("an unsigned 64-bit value out of range");
                return static_cast<int64_t>(v);
            }
            case Primitive::Single: return Scalar<float>();
            case Primitive::Double: return Scalar<double>();
            default: Fail("unsupported primitive type " + std::to_string(static_cast<int>(p)));
        }
    }
    static size_t SizeOf(Primitive p) {
        switch (p) {
            case Primitive::Boolean: case Primitive::Byte: case Primitive::SByte: return 1;
            case Primitive::Int16: case Primitive::UInt16: return 2;
            case Primitive::Int32: case Primitive::UInt32: case Primitive::Single: return 4;
            case Primitive::Int64: case Primitive::UInt64: case Primitive::Double: return 8;
            // 0 means unsupported. PrimitiveType refuses such a kind, so the division by SizeOf in
            // the array branch never divides by 0.
            default: return 0;
        }
    }
    Primitive PrimitiveType() {
        Primitive p = static_cast<Primitive>(Byte());
        if (SizeOf(p) == 0) Fail("unsupported primitive type " + std::to_string(static_cast<int>(p)));
        return p;
    }

    // One record in a slot that holds a record: its value, with lastId_ set to its object id (0 for none).
    SaveValue Value(int depth) {
        if (depth > kMaxDepth) Fail("values nested deeper than " + std::to_string(kMaxDepth));
        const Record kind = NextRecord();
        // Nested values overwrite lastId_, so the branches that have an id set it last, after
        // their contents.
        lastId_ = 0;
        switch (kind) {
            case Record::ObjectNull: return {};
            case Record::MemberPrimitiveTyped: return PrimitiveValue(PrimitiveType());
            case Record::BinaryObjectString: {
                const int32_t id = Int32();
                NewObject(id);
                std::string text = Text();
                strings_[id] = text;
                lastId_ = id;
                return text;
            }
            case Record::MemberReference: {
                // Texts are the only objects that can be shared; a reference to another one fails,
                // so the result is a tree without cycles. The ids_ test only picks the message.
                const int32_t id = Int32();
                auto it = strings_.find(id);
                if (it != strings_.end()) return it->second;
                if (ids_.count(id)) Fail("a reference to object " + std::to_string(id) + ", which is not a text");
                Fail("a reference to object " + std::to_string(id) + ", which has not been read");
            }
            case Record::ClassWithMembersAndTypes: return ClassRecord(false, depth);
            case Record::SystemClassWithMembersAndTypes: return ClassRecord(true, depth);
            case Record::ClassWithId: {
                const int32_t id = Int32();
                // The id of the earlier class record whose names and types this one reuses; only
                // the member values follow.
                const int32_t metadata = Int32();
                auto it = layouts_.find(metadata);
                if (it == layouts_.end()) Fail("class metadata of object " + std::to_string(metadata) + " has not been read");
                NewObject(id);
                const Layout& layout = it->second;  // stays put: the map only grows, nodes are stable
                SaveValue value = Members(layout, depth);
                lastId_ = id;
                return value;
            }
            case Record::ArraySinglePrimitive: {
                const int32_t id = Int32();
                NewObject(id);
                const int32_t length = Int32();
                if (length < 0) Fail("negative array length");
                const Primitive p = PrimitiveType();
                // Dividing the bytes left avoids an overflowing product: 100 bytes hold at most 25
                // Int32 values.
                if (static_cast<size_t>(length) > (in_.size() - pos_) / SizeOf(p))
                    Fail("array length " + std::to_string(length) + " exceeds what the stream holds");
                CountValues(static_cast<size_t>(length));
                SaveList list;
                list.reserve(static_cast<size_t>(length));
                for (int32_t i = 0; i < length; ++i) list.push_back(PrimitiveValue(p));
                lastId_ = id;
                return list;
            }
            case Record::ArraySingleObject:
            case Record::ArraySingleString: return ObjectArray(kind == Record::ArraySingleString, depth);
            case Record::MessageEnd: Fail("the message ends where a value was expected");
            case Record::ObjectNullMultiple256:
            case Record::ObjectNullMultiple: Fail("a run of nulls outside an array");
            default: Fail("record kind " + std::to_string(static_cast<int>(kind)) + " is not supported here");
        }
    }

    SaveValue ObjectArray(bool stringsOnly, int depth) {
        const int32_t id = Int32();
        NewObject(id);
        const int32_t length = Count("array length", 0);
        SaveList list;
        // A length in the billions reserves no more slots than there are bytes left, as each
        // element with its own record takes at least one. Runs of nulls may still grow the list
        // beyond that.
        list.reserve(std::min<size_t>(static_cast<size_t>(length), in_.size() - pos_));
        while (list.size() < static_cast<size_t>(length)) {
            // Runs of nulls are read here; every other element is a record of its own.
            const size_t mark = pos_;
            // Peeks at the kind, since Value refuses runs of nulls. For other kinds pos_ goes back
            // and Value reads the byte again.
            const uint8_t kind = Byte();
            if (kind == static_cast<uint8_t>(Record::ObjectNullMultiple256) || kind == static_cast<uint8_t>(Record::ObjectNullMultiple)) {
                const int64_t run = kind == static_cast<uint8_t>(Record::ObjectNullMultiple256) ? Byte() : Int32();
                // With length 10 and 4 elements read, a run may hold 1 to 6; a run of 0 would make
                // no progress.
                if (run <= 0 || static_cast<uint64_t>(run) > static_cast<size_t>(length) - list.size())
                    Fail("a run of " + std::to_string(run) + " nulls does not fit the array");
                CountValues(static_cast<size_t>(run));
                list.resize(list.size() + static_cast<size_t>(run));
                continue;
            }
            pos_ = mark;
            SaveValue element = Value(depth + 1);
            if (stringsOnly && !element.IsNull() && !element.Is<std::string>()) Fail("a string array holds another value");
            list.push_back(std::move(element));
        }
        lastId_ = id;
        return list;
    }

    SaveValue ClassRecord(bool system, int depth) {
        const int32_t id = Int32();
        NewObject(id);
        Layout layout;
        layout.system = system;
        layout.name = Text();
        // Checked as soon as the name is known, so a class that is not allowed stops before its
        // layout is read.
        CheckAllowed(layout);
        const int32_t count = Count("member count", 2);  // a name and a type byte each, at least
        layout.names.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) layout.names.push_back(Text());
        layout.types.resize(static_cast<size_t>(count));
        // All type bytes come first, then the details of those types that have any, in the same
        // order; hence two loops.
        for (auto& type : layout.types) {
            type.binary = static_cast<BinaryType>(Byte());
            if (static_cast<uint8_t>(type.binary) > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                Fail("unknown member type " + std::to_string(static_cast<int>(type.binary)));
        }
        for (auto& type : layout.types) {
            switch (type.binary) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: type.primitive = PrimitiveType(); break;
                // Read only to move past it; the member's value brings its own class record.
                case BinaryType::SystemClass: Text(); break;
                case BinaryType::Class: {
                    Text();
                    Library(Int32());
                    break;
                }
                default: break;
            }
        }
        if (!system) Library(Int32());
        // Kept before the members are read, because a nested object of the same class may already
        // refer to this layout. References into an unordered_map survive later insertions.
        const Layout& kept = layouts_.emplace(id, std::move(layout)).first->second;
        SaveValue value = Members(kept, depth);
        lastId_ = id;
        return value;
    }

    void Library(int32_t id) {
        if (!libraries_.count(id)) Fail("library " + std::to_string(id) + " has not been read");
    }

    // Only the classes this program saves: the map, registered records, engine values, boxed primitives.
    void CheckAllowed(const Layout& layout) {
        bool allowed = layout.system ? IsBox(layout.name)
                                     : (layout.name == SaveTypeNames::kMap || SaveTypeNames::IsRecord(layout.name) ||
                                        (surrogates_ && surrogates_->ForClass(layout.name)));
        if (!allowed) Fail("type \"" + layout.name + "\" is not one this program saves");
    }
    static bool IsBox(const std::string& name) {
        return name == "System.Boolean" || name == "System.Int32" || name == "System.Int64" || name == "System.Single" ||
               name == "System.Double";
    }

    SaveValue Members(const Layout& layout, int depth) {
        SaveObject object{layout.name == SaveTypeNames::kMap ? std::string() : layout.name, {}};
        object.members.reserve(layout.names.size());
        for (size_t i = 0; i < layout.names.size(); ++i) {
            const MemberType& type = layout.types[i];
            SaveValue member;
            // Primitives lie bare in the stream, while other members are full records with a kind
            // byte. NextRecord counts those, so only the bare ones are counted here.
            if (type.binary == BinaryType::Primitive) {
                CountValues(1);
                member = PrimitiveValue(type.primitive);
            } else {
                member = Value(depth + 1);
            }
            if (type.binary == BinaryType::String && !member.IsNull() && !member.Is<std::string>())
                Fail("member \"" + layout.names[i] + "\" of " + layout.name + " is not a text");
            object.members.emplace_back(layout.names[i], std::move(member));
        }
        if (layout.system) {
            // A box dissolves into its value: a System.Int32 record with its one member becomes a
            // plain int32, not an object.
            if (object.members.size() != 1 || object.members[0].first != kBoxedValueMember || object.members[0].second.IsNull())
                Fail(layout.name + " without its " + kBoxedValueMember);
            return std::move(object.members[0].second);
        }
        // An engine class becomes the engine value at once, so the enclosing object or list
        // receives the finished value.
        if (const ISerializationSurrogate* surrogate = surrogates_ ? surrogates_->ForClass(layout.name) : nullptr)
            return surrogate->SetObjectData(object);
        return object;
    }

    std::string_view in_;
    const SurrogateSelector* surrogates_;
    // pos_ is the next byte to read, at_ the start of the item read last, values_ the running
    // total for CountValues.
    size_t pos_ = 0, at_ = 0, values_ = 0;
    // Object id of the value read last, 0 when it has none.
    int32_t lastId_ = 0;
    std::unordered_set<int32_t> ids_;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, std::string> strings_;
    std::unordered_map<int32_t, Layout> layouts_;
};

}  // namespace

SaveValue ReadNrbf(std::string_view bytes, const SurrogateSelector* surrogates) {
    return Reader(bytes, surrogates).Message();
}

}  // namespace persistence::serial
