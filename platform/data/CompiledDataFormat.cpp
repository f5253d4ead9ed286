/*
 * Encodes recorded objects as a flat run of bytes and rebuilds them from it. Writer and Reader
 * mirror each other call for call: nothing in the bytes marks where an item starts, so a change to
 * the order or width of one must be made in the other, along with the magic. After the magic and
 * stamp come the counted top-level objects, each holding its components and then its children,
 * depth first. Reader reports bad input by throwing, and the public functions turn that into
 * nullopt.
 */
#include "platform/data/CompiledDataFormat.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace sky {

namespace {

// The magic names the format's version: a change of layout changes it, and older files are
// refused as from another build.
constexpr std::string_view kMagic = "SKYDATA1";

// Bits of the byte that says which optional parts of an object follow. An object with just a tag
// and a position has 1 + 8 = 9.
enum Present : std::uint8_t { kTag = 1, kLayer = 2, kActive = 4, kPosition = 8, kRotation = 16, kScale = 32 };
// These numbers are stored in the files, so inserting or reordering entries changes the format.
// True and false are kinds of their own and need no byte after the kind.
enum ValueKind : std::uint8_t { kNull, kFalse, kTrue, kInteger, kUnsigned, kFloat, kText, kList, kObject };
enum FieldKind : std::uint8_t { kEnabled, kField };
// The fewest bytes each takes: its texts' lengths, counts and flags with nothing in them.
constexpr std::size_t kSmallestObject = 17;
// A component is at least a type name length (4) and a field count (4); a field is a kind (1), a
// location length (4) and an enabled flag (1). An object's 17 are two text lengths (8), the
// presence byte (1) and two counts (8). Adding a member to the layout means raising these.
constexpr std::size_t kSmallestComponent = 8;
constexpr std::size_t kSmallestField = 6;

class Writer {
  public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v) { little(v); }
    void u64(std::uint64_t v) { little(v); }
    void f32(float v) { little(std::bit_cast<std::uint32_t>(v)); }
    void raw(std::string_view s) {
        for (const char c : s)
            bytes.push_back(static_cast<std::uint8_t>(c));
    }
    // The length counts bytes, not characters, and there is no terminator, so the text may hold
    // zero bytes.
    void text(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        raw(s);
    }
    void vec3(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }

    void value(const nlohmann::json& j) {
        using T = nlohmann::json::value_t;
        switch (j.type()) {
        case T::null:
            return u8(kNull);
        case T::boolean:
            return u8(j.get<bool>() ? kTrue : kFalse);
        // Signed and unsigned integers keep separate kinds so that the reader rebuilds the same
        // JSON number type. A negative number travels as its two's complement bits: -1 is eight
        // bytes of 0xFF.
        case T::number_integer:
            u8(kInteger), u64(static_cast<std::uint64_t>(j.get<std::int64_t>()));
            return;
        case T::number_unsigned:
            u8(kUnsigned), u64(j.get<std::uint64_t>());
            return;
        case T::number_float:
            u8(kFloat), u64(std::bit_cast<std::uint64_t>(j.get<double>()));
            return;
        case T::string:
            u8(kText), text(j.get_ref<const std::string&>());
            return;
        case T::array:
            u8(kList), u32(static_cast<std::uint32_t>(j.size()));
            for (const auto& element : j)
                value(element);
            return;
        case T::object:
            u8(kObject), u32(static_cast<std::uint32_t>(j.size()));
            for (const auto& [key, element] : j.items()) {
                text(key);
                value(element);
            }
            return;
        // What reaches this is a binary or discarded value. The exception leaves encode, which
        // does not catch it.
        default:
            throw std::invalid_argument("scene data holds a value JSON text cannot");
        }
    }

    void object(const CompiledObject& o) {
        text(o.name);
        text(o.location);
        // The presence byte goes ahead of the parts it announces, and the parts follow in the
        // order in which Reader::object tests the bits.
        u8(static_cast<std::uint8_t>((o.tag ? kTag : 0) | (o.layer ? kLayer : 0) | (o.active ? kActive : 0) |
                                     (o.position ? kPosition : 0) | (o.rotation ? kRotation : 0) |
                                     (o.scale ? kScale : 0)));
        if (o.tag) text(*o.tag);
        if (o.layer) u32(static_cast<std::uint32_t>(*o.layer));
        if (o.active) u8(*o.active ? 1 : 0);
        if (o.position) vec3(*o.position);
        if (o.rotation) vec3(*o.rotation);
        if (o.scale) vec3(*o.scale);
        u32(static_cast<std::uint32_t>(o.components.size()));
        for (const auto& component : o.components)
            this->component(component);
        u32(static_cast<std::uint32_t>(o.children.size()));
        for (const auto& child : o.children)
            object(child);
    }

  private:
    // Shifting gives the lowest byte first whatever the machine's own byte order: a 32-bit 17
    // becomes 11 00 00 00 in hex.
    template <class T> void little(T v) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void component(const CompiledObject::Component& c) {
        text(c.type->name());
        u32(static_cast<std::uint32_t>(c.fields.size()));
        for (const auto& field : c.fields) {
            // A field without a reader is the component's enabled switch: it stores one flag and
            // has no name or value. For the others both the reader and the value pointer must be
            // set, as the value is dereferenced below.
            u8(field.reader ? kField : kEnabled);
            text(field.location);
            if (!field.reader) {
                u8(field.enabled ? 1 : 0);
                continue;
            }
            text(c.type->fieldName(field.reader));
            value(*field.value);
        }
    }
};

/// Every read checks what is left, and every count is checked against what is left before
/// anything is sized by it, so no damage makes it read past the end or allocate without bound.
class Reader {
  public:
    // Holds a view and a reference, so the bytes and the registry must outlive the reader.
    Reader(std::string_view bytes, const ComponentRegistry& registry) : bytes_(bytes), registry_(registry) {}

    CompiledDataStamp stamp() {
        if (take(kMagic.size()) != kMagic)
            throw std::runtime_error("not compiled scene data of this version");
        CompiledDataStamp stamp;
        stamp.registry = u64();
        stamp.jsonBytes = u64();
        stamp.jsonModified = static_cast<std::int64_t>(u64());
        return stamp;
    }

    CompiledData read() {
        CompiledData data;
        data.stamp = stamp();
        // The count is read once, as the loop starts. The reference from emplace_back stays valid
        // during the call, since object() adds to that object's own lists and not to the one it
        // sits in.
        for (std::uint32_t n = count(kSmallestObject); n > 0; --n)
            object(data.objects.emplace_back(), 1);
        if (!bytes_.empty()) throw std::runtime_error("bytes after the last object");
        // Moving the deque hands over its storage without moving the elements, so the field
        // pointers taken while reading still point at them. From here they live as long as the
        // shared pointer.
        data.values = std::make_shared<const std::deque<nlohmann::json>>(std::move(values_));
        return data;
    }

  private:
    // The one place where input is consumed. The length is checked first, so a failed read leaves
    // the view as it was.
    std::string_view take(std::size_t n) {
        if (n > bytes_.size()) throw std::runtime_error("cut short");
        const std::string_view part = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return part;
    }
    template <class T> T little() {
        const std::string_view part = take(sizeof(T));
        T v = 0;
        // The step through unsigned char keeps bytes of 0x80 and above from being sign-extended
        // over the higher bits.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(static_cast<unsigned char>(part[i])) << (8 * i);
        return v;
    }
    std::uint8_t u8() { return little<std::uint8_t>(); }
    std::uint32_t u32() { return little<std::uint32_t>(); }
    std::uint64_t u64() { return little<std::uint64_t>(); }
    // JSON has no infinities or NaN, so neither does anything compiled from it.
    float f32() { return finite(std::bit_cast<float>(u32())); }
    double f64() { return finite(std::bit_cast<double>(u64())); }
    template <class F> static F finite(F v) {
        if (!std::isfinite(v)) throw std::runtime_error("a number that is not finite");
        return v;
    }
    glm::vec3 vec3() {
        const float x = f32();
        const float y = f32();
        return {x, y, f32()};
    }
    // Points into the input without copying, which suits names that are just looked up; text()
    // makes the copy for what is kept.
    std::string_view view() { return take(u32()); }
    std::string text() { return std::string(view()); }
    /// A count of things that take at least `smallest` bytes each. What is counted is added as it
    /// is read, so memory grows only with the bytes actually there.
    std::uint32_t count(std::size_t smallest) {
        const std::uint32_t n = u32();
        // Dividing avoids the overflow that multiplying n could bring. With 100 bytes left and 17
        // for each object, 100 / 17 = 5, so a count of 6 is refused.
        if (n > bytes_.size() / smallest) throw std::runtime_error("a count larger than the file");
        return n;
    }

    void object(CompiledObject& o, int depth) {
        // Top-level objects are at depth 1 and children one deeper. The limit bounds the
        // recursion, which a crafted nesting could otherwise drive until the stack ran out.
        if (depth > ObjectBuilder::kMaxDepth) throw std::runtime_error("objects nest too deep");
        o.name = text();
        o.location = text();
        const std::uint8_t present = u8();
        if (present & kTag) o.tag = text();
        if (present & kLayer) o.layer = static_cast<int>(u32());
        if (present & kActive) o.active = u8() != 0;
        if (present & kPosition) o.position = vec3();
        if (present & kRotation) o.rotation = vec3();
        if (present & kScale) o.scale = vec3();
        for (std::uint32_t n = count(kSmallestComponent); n > 0; --n)
            component(o.components.emplace_back());
        for (std::uint32_t n = count(kSmallestObject); n > 0; --n)
            object(o.children.emplace_back(), depth + 1);
    }

    void component(CompiledObject::Component& c) {
        const std::string_view typeName = view();
        // Types are stored by name because pointers mean nothing in another run; the lookup gives
        // this run's type, which the field names below are then resolved against.
        c.type = registry_.find(typeName);
        if (!c.type) throw std::runtime_error("unknown component type '" + std::string(typeName) + "'");
        for (std::uint32_t n = count(kSmallestField); n > 0; --n) {
            CompiledObject::Field& field = c.fields.emplace_back();
            const std::uint8_t kind = u8();
            field.location = text();
            if (kind == kEnabled) {
                field.enabled = u8() != 0;
                continue;
            }
            if (kind != kField) throw std::runtime_error("unknown kind of field");
            const std::string_view name = view();
            field.reader = c.type->fieldReader(name);
            if (!field.reader)
                throw std::runtime_error("unknown field '" + std::string(name) + "' of " +
                                         std::string(typeName));
            // A deque keeps its elements in place as it grows at the end, so pointers from earlier
            // fields survive; a vector would move them. Nesting is counted afresh for each field's
            // value.
            field.value = &values_.emplace_back(value(1));
        }
    }

    nlohmann::json value(int depth) {
        if (depth > kMaxJsonDepth) throw std::runtime_error("values nest too deep");
        switch (u8()) {
        case kNull:
            return nullptr;
        case kFalse:
            return false;
        case kTrue:
            return true;
        case kInteger:
            return static_cast<std::int64_t>(u64());
        case kUnsigned:
            return u64();
        case kFloat:
            return f64();
        case kText:
            return text();
        case kList: {
            nlohmann::json list = nlohmann::json::array();
            // An element takes at least its kind byte, as a null does, hence a smallest size of 1.
            for (std::uint32_t n = count(1); n > 0; --n)
                list.push_back(value(depth + 1));
            return list;
        }
        case kObject: {
            nlohmann::json object = nlohmann::json::object();
            // A member takes at least 5 bytes: 4 for the key's length and 1 for the value's kind.
            // If a key comes twice, the later value replaces the earlier one.
            for (std::uint32_t n = count(5); n > 0; --n) {
                std::string key = text();
                object[std::move(key)] = value(depth + 1);
            }
            return object;
        }
        default:
            throw std::runtime_error("unknown kind of value");
        }
    }

    std::string_view bytes_;
    const ComponentRegistry& registry_;
    std::deque<nlohmann::json> values_;
};

} // namespace

std::vector<std::uint8_t> CompiledDataFormat::encode(const CompiledDataStamp& stamp,
                                                     const std::vector<CompiledObject>& objects) {
    Writer writer;
    // Magic and stamp take 8 + 3 * 8 = 32 bytes at the very start, which is all that readStamp
    // needs.
    writer.raw(kMagic);
    writer.u64(stamp.registry);
    writer.u64(stamp.jsonBytes);
    writer.u64(static_cast<std::uint64_t>(stamp.jsonModified));
    writer.u32(static_cast<std::uint32_t>(objects.size()));
    for (const auto& object : objects)
        writer.object(object);
    return std::move(writer.bytes);
}

std::optional<CompiledDataStamp> CompiledDataFormat::readStamp(std::string_view bytes) {
    try {
        // An empty registry will do, since stamp() looks up no names. The temporary lives until
        // the whole expression has been evaluated.
        return Reader(bytes, ComponentRegistry()).stamp();
    } catch (const std::runtime_error&) { // too short, or another format
        return std::nullopt;
    }
}

std::optional<CompiledData>
CompiledDataFormat::decode(std::string_view bytes, const ComponentRegistry& registry, std::string& error) {
    try {
        // Objects read before a failure are dropped with the reader, so the caller gets the whole
        // file or nothing. On success `error` is left untouched.
        return Reader(bytes, registry).read();
    } catch (const std::exception& e) { // what is wrong with the bytes, or memory for them
        error = e.what();
        return std::nullopt;
    }
}

} // namespace sky
