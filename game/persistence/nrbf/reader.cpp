/*
 * Decodes a binary object stream into an ObjectGraph in a single forward pass. read_all checks the
 * header, then hands each top-level record to object_record, which picks the routine for a class,
 * string or array. Class and array routines read their contents through value, which may call
 * object_record again, so nested objects enter the graph before the one holding them. All routines
 * share the cursor, the value budget and the graph, and return false once a failure is recorded.
 * References are only noted while reading; graph_fault judges them after the end record, when all
 * objects are known.
 */
#include "game/persistence/nrbf/reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "game/persistence/nrbf/byte_cursor.h"
#include "game/persistence/nrbf/graph_check.h"

namespace game::nrbf {
namespace {

std::string record_name(uint8_t t) {
  return "record type " + std::to_string(t);
}

// A size of 0 covers both the listed types that are not read, such as Decimal, and numbers without
// an enumerator, such as 4.
bool is_known_primitive(uint8_t t) {
  return primitive_size(static_cast<PrimitiveType>(t)) != 0;
}

// Reads the records of one stream into an object graph, refusing what it cannot hold.
class Parser : private ByteCursor {
 public:
  Parser(std::span<const uint8_t> in, const ReadLimits& limits)
      : ByteCursor(in, limits.max_string_bytes), limits_(limits), budget_(limits.max_values) {}

  // Moves the graph out, so a Parser serves for one run. A failure yields only the error; the
  // partly filled graph is dropped.
  Result<ObjectGraph> run() {
    read_all();
    if (error()) return *error();
    return std::move(graph_);
  }

 private:
  // Where a value sits decides which records may stand for it.
  enum class Slot { Member, Element };

  // Charges values against the budget of the whole stream. Comparing before subtracting keeps the
  // unsigned budget from wrapping. Callers charge before they allocate, so a short null run cannot
  // expand into more elements than the budget allows.
  bool spend(size_t values) {
    if (values > budget_) return fail("too many values in the stream");
    budget_ -= values;
    return true;
  }

  // Called once an object's contents are complete. emplace leaves an existing entry alone, so a
  // repeated id is an error and never replaces the first object.
  bool add_object(int32_t object_id, Object object) {
    if (!graph_.objects.emplace(object_id, std::move(object)).second)
      return fail("object id " + std::to_string(object_id) + " used twice");
    return true;
  }

  bool library() {
    int32_t lib_id = 0;
    std::string name;
    if (!id(lib_id, "library") || !text(name)) return false;
    if (!graph_.libraries.emplace(lib_id, std::move(name)).second)
      return fail("library id " + std::to_string(lib_id) + " used twice");
    return true;
  }

  void read_all() {
    uint8_t type = 0;
    if (!u8(type)) return;
    if (type != uint8_t(RecordType::SerializedStreamHeader)) {
      fail("not an object stream");
      return;
    }
    int32_t header_id = 0, major = 0, minor = 0;
    // header_id is read only to move the cursor past it.
    if (!i32(graph_.root_id) || !i32(header_id) || !i32(major) || !i32(minor)) return;
    if (major != 1 || minor != 0) {
      fail("unsupported stream version");
      return;
    }
    if (graph_.root_id == 0) {
      fail("stream has no root object");
      return;
    }
    while (ok()) {
      if (!u8(type)) return;
      if (type == uint8_t(RecordType::MessageEnd)) break;
      if (type == uint8_t(RecordType::BinaryLibrary)) {
        // The result can be ignored: a failure is kept in the cursor, and ok() then ends the loop.
        library();
        continue;
      }
      int32_t object_id = 0;
      if (!object_record(type, 0, object_id)) return;
    }
    if (!ok()) return;
    // Must wait until the end record, since a reference may name an object that comes later.
    if (std::optional<std::string> fault = graph_fault(graph_)) fail(std::move(*fault));
  }

  // Records that define an object; nested records inside its values add depth.
  bool object_record(uint8_t type, int depth, int32_t& object_id) {
    // Top-level records have depth 0 and value adds 1 per nesting, so the default limit of 64
    // accepts depth 64 and refuses 65. This bounds the recursion between object_record and value.
    if (depth > limits_.max_depth) return fail("records nested too deeply");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithMembersAndTypes:
        return class_record(false, depth, object_id);
      case RecordType::SystemClassWithMembersAndTypes:
        return class_record(true, depth, object_id);
      case RecordType::BinaryObjectString: {
        StringObject s;
        if (!id(object_id, "object") || !text(s.text)) return false;
        return add_object(object_id, std::move(s));
      }
      case RecordType::BinaryArray:
        return binary_array(depth, object_id);
      case RecordType::ArraySinglePrimitive:
        return single_primitive_array(object_id);
      case RecordType::ArraySingleString:
        return single_string_array(depth, object_id);
      default:
        return fail("unexpected " + record_name(type));
    }
  }

  bool type_info(BinaryType type, TypeInfo& out) {
    out.binary_type = type;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t p = 0;
        if (!u8(p)) return false;
        if (!is_known_primitive(p)) return fail("unsupported primitive type " + std::to_string(p));
        out.primitive = static_cast<PrimitiveType>(p);
        return true;
      }
      case BinaryType::SystemClass:
        return text(out.class_name);
      case BinaryType::Class:
        if (!text(out.class_name) || !id(out.library_id, "library")) return false;
        // Unlike object references, library ids are looked up at once, so the library record has
        // to come before its first use.
        return graph_.libraries.count(out.library_id) || fail("class refers to an unknown library");
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return true;
    }
    return fail("unknown member type");
  }

  bool binary_type(BinaryType& out) {
    uint8_t b = 0;
    if (!u8(b)) return false;
    // The range check makes the cast yield a named enumerator, which the switches in type_info and
    // allows depend on.
    if (b > uint8_t(BinaryType::PrimitiveArray)) return fail("unknown member type");
    out = static_cast<BinaryType>(b);
    return true;
  }

  bool class_record(bool system, int depth, int32_t& object_id) {
    ClassObject c;
    c.system = system;
    int32_t member_count = 0;
    if (!id(object_id, "object") || !text(c.name) ||
        !count(member_count, limits_.max_members, "member count"))
      return false;
    // Every member needs at least a name length byte and a type byte.
    if (static_cast<size_t>(member_count) * 2 > left()) return fail("stream ends early");
    if (!spend(static_cast<size_t>(member_count))) return false;
    c.members.resize(static_cast<size_t>(member_count));
    // The stream groups member data by kind: all names, then all type bytes, then all additional
    // type information, and the values last. The loops cannot be merged without reading bytes in
    // the wrong order.
    for (auto& m : c.members)
      if (!text(m.name)) return false;
    for (auto& m : c.members)
      if (!binary_type(m.type.binary_type)) return false;
    for (auto& m : c.members)
      if (!type_info(m.type.binary_type, m.type)) return false;
    if (!system) {
      if (!id(c.library_id, "library")) return false;
      if (!graph_.libraries.count(c.library_id)) return fail("class refers to an unknown library");
    }
    for (auto& m : c.members) {
      if (!value(m.type, Slot::Member, depth, m.value, nullptr)) return false;
    }
    return add_object(object_id, std::move(c));
  }

  // Whether a record may stand for a value of this type.
  static bool allows(BinaryType type, RecordType record) {
    switch (type) {
      case BinaryType::String:
        return record == RecordType::BinaryObjectString;
      case BinaryType::Object:
        return record == RecordType::BinaryObjectString ||
               record == RecordType::ClassWithMembersAndTypes ||
               record == RecordType::SystemClassWithMembersAndTypes ||
               record == RecordType::BinaryArray || record == RecordType::ArraySinglePrimitive ||
               record == RecordType::ArraySingleString;
      case BinaryType::SystemClass:
        // Platform array types such as "System.String[,]" are named as system classes.
        return record == RecordType::SystemClassWithMembersAndTypes ||
               record == RecordType::BinaryArray || record == RecordType::ArraySinglePrimitive ||
               record == RecordType::ArraySingleString;
      case BinaryType::Class:
        return record == RecordType::ClassWithMembersAndTypes;
      case BinaryType::ObjectArray:
        return record == RecordType::BinaryArray;
      case BinaryType::StringArray:
        return record == RecordType::ArraySingleString || record == RecordType::BinaryArray;
      case BinaryType::PrimitiveArray:
        return record == RecordType::ArraySinglePrimitive || record == RecordType::BinaryArray;
      // Primitives stand in the stream without a record byte, and value reads them before it gets
      // here.
      case BinaryType::Primitive:
        return false;
    }
    return false;
  }

  // One member or element value. In an element slot a null run may stand for several
  // entries; its length goes to null_run.
  bool value(const TypeInfo& type, Slot slot, int depth, Value& out, uint32_t* null_run) {
    if (type.binary_type == BinaryType::Primitive) {
      Primitive p;
      if (!primitive(type.primitive, p)) return false;
      out = Value::of(p);
      return true;
    }
    uint8_t record = 0;
    // Library records may precede the value's own record, for instance when a nested class is the
    // first to need one. They are stored and skipped until another record type turns up.
    for (;;) {
      if (!u8(record)) return false;
      if (record != uint8_t(RecordType::BinaryLibrary)) break;
      if (!library()) return false;
    }
    switch (static_cast<RecordType>(record)) {
      case RecordType::ObjectNull:
        out = Value::null();
        if (null_run) *null_run = 1;
        return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // Members pass no null_run, so this test also protects the unconditional write through the
        // pointer below.
        if (slot != Slot::Element) return fail("null run outside an array");
        int32_t n = 0;
        if (record == uint8_t(RecordType::ObjectNullMultiple256)) {
          uint8_t b = 0;
          if (!u8(b)) return false;
          n = b;
        } else if (!i32(n)) {
          return false;
        }
        // Has to come before the cast to unsigned, where -1 would turn into 4294967295.
        if (n <= 0) return fail("empty null run");
        out = Value::null();
        *null_run = static_cast<uint32_t>(n);
        return true;
      }
      case RecordType::MemberReference: {
        int32_t target = 0;
        if (!id(target, "referenced")) return false;
        // Only the id is kept here, as the target may not have been read yet.
        out = Value::ref(target);
        if (null_run) *null_run = 1;
        return true;
      }
      default:
        break;
    }
    if (record > uint8_t(RecordType::ArraySingleString) ||
        !allows(type.binary_type, static_cast<RecordType>(record)))
      return fail("unexpected " + record_name(record) + " for a value");
    int32_t object_id = 0;
    if (!object_record(record, depth + 1, object_id)) return false;
    out = Value::ref(object_id);
    if (null_run) *null_run = 1;
    return true;
  }

  // Reads count element values into a, expanding null runs, which may not overrun the array.
  bool elements(ArrayObject& a, size_t total, int depth) {
    if (!spend(total)) return false;
    // Null runs let total far exceed the bytes that remain, so the reservation is capped by the
    // data left and the vector grows beyond that only as runs are expanded.
    a.elements.reserve(std::min(total, left() + 1));
    while (a.elements.size() < total) {
      Value v;
      uint32_t run = 1;
      if (!value(a.element, Slot::Element, depth, v, &run)) return false;
      // With 25 elements expected and 20 held, a run of 5 fits and a run of 6 is refused.
      // Subtracting avoids an overflow that adding run to the size could cause.
      if (run > total - a.elements.size()) return fail("null run beyond the end of an array");
      if (v.is_null())
        a.elements.insert(a.elements.end(), run, v);
      else
        a.elements.push_back(v);
    }
    return true;
  }

  bool primitive_elements(ArrayObject& a, size_t total) {
    size_t size = primitive_size(a.element.primitive);
    if (size == 0) return fail("unsupported primitive type");
    // Dividing avoids overflow in total * size. With 10 bytes left and Int32 elements, 10 / 4 is
    // 2, so a third element is refused before anything is reserved.
    if (total > left() / size) return fail("stream ends early");
    if (!spend(total)) return false;
    a.elements.reserve(total);
    for (size_t i = 0; i < total; ++i) {
      Primitive p;
      if (!primitive(a.element.primitive, p)) return false;
      a.elements.push_back(Value::of(p));
    }
    return true;
  }

  bool binary_array(int depth, int32_t& object_id) {
    ArrayObject a;
    a.record = RecordType::BinaryArray;
    uint8_t array_type = 0;
    int32_t rank = 0;
    if (!id(object_id, "object") || !u8(array_type)) return false;
    // Kinds 3 to 5, the offset arrays, are refused, so no lower bounds are read after the lengths.
    if (array_type > uint8_t(BinaryArrayType::Rectangular))
      return fail("unsupported array type " + std::to_string(array_type));
    a.array_type = static_cast<BinaryArrayType>(array_type);
    if (!count(rank, 32, "array rank")) return false;
    if (rank < 1) return fail("array rank is 0");
    if (a.array_type != BinaryArrayType::Rectangular && rank != 1)
      return fail("array rank does not fit its type");
    size_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t length = 0;
      if (!count(length, limits_.max_array_length, "array length")) return false;
      a.lengths.push_back(length);
      // Lengths 5 and 5 give 25 elements. Checking after each factor keeps the product small
      // before the next multiplication; a length of 0 makes the array empty whatever the other
      // lengths are.
      total *= static_cast<size_t>(length);
      if (total > limits_.max_array_length) return fail("array too large");
    }
    if (!binary_type(a.element.binary_type) || !type_info(a.element.binary_type, a.element))
      return false;
    // Primitive elements are packed without record bytes, so they cannot go through the record and
    // null run handling in elements.
    bool ok_elements = a.element.binary_type == BinaryType::Primitive ? primitive_elements(a, total)
                                                                      : elements(a, total, depth);
    if (!ok_elements) return false;
    return add_object(object_id, std::move(a));
  }

  // Takes no depth because packed primitives cannot nest records. The single length gives the
  // result the same shape as a rank 1 BinaryArray.
  bool single_primitive_array(int32_t& object_id) {
    ArrayObject a;
    a.record = RecordType::ArraySinglePrimitive;
    int32_t length = 0;
    uint8_t p = 0;
    if (!id(object_id, "object") || !count(length, limits_.max_array_length, "array length") ||
        !u8(p))
      return false;
    if (!is_known_primitive(p)) return fail("unsupported primitive type " + std::to_string(p));
    a.lengths = {length};
    a.element = TypeInfo::of_primitive(static_cast<PrimitiveType>(p));
    if (!primitive_elements(a, static_cast<size_t>(length))) return false;
    return add_object(object_id, std::move(a));
  }

  bool single_string_array(int depth, int32_t& object_id) {
    ArrayObject a;
    a.record = RecordType::ArraySingleString;
    int32_t length = 0;
    if (!id(object_id, "object") || !count(length, limits_.max_array_length, "array length"))
      return false;
    a.lengths = {length};
    // With String as element type, allows admits only string records here, besides nulls and
    // references.
    a.element = TypeInfo::of(BinaryType::String);
    if (!elements(a, static_cast<size_t>(length), depth)) return false;
    return add_object(object_id, std::move(a));
  }

  ReadLimits limits_;
  // Values the stream may still hold, shared by all objects and not given back when one is
  // finished.
  size_t budget_;
  size_t pos_ = 0;
  std::optional<Error> error_;
  ObjectGraph graph_;
};

}  // namespace

Result<ObjectGraph> read_stream(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return Parser(bytes, limits).run();
}

}  // namespace game::nrbf
