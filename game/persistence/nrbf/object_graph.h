#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/persistence/nrbf/records.h"

namespace game::nrbf {

// A fixed-size primitive as its little-endian bits.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  uint64_t bits = 0;

  static Primitive int32(int32_t v) {
    return {PrimitiveType::Int32, static_cast<uint64_t>(static_cast<uint32_t>(v))};
  }
  static Primitive boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
  int32_t as_int32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  bool as_bool() const { return bits != 0; }
  bool operator==(const Primitive&) const = default;
};

// The value of a member or an array element: nothing, a primitive held in place, or the id
// of an object of the graph (strings, classes and arrays are all objects).
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  Primitive primitive;
  int32_t reference = 0;

  static Value null() { return {}; }
  static Value of(Primitive p) { return {Kind::Primitive, p, 0}; }
  static Value ref(int32_t id) { return {Kind::Reference, {}, id}; }
  bool is_null() const { return kind == Kind::Null; }
  bool operator==(const Value&) const = default;
};

// Type of a member or of array elements, with the additional information the stream gives
// for that kind (a primitive type, or a class name and, for user classes, its library).
struct TypeInfo {
  BinaryType binary_type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string class_name;
  int32_t library_id = 0;

  static TypeInfo of_primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static TypeInfo of_primitive_array(PrimitiveType p) {
    return {BinaryType::PrimitiveArray, p, {}, 0};
  }
  static TypeInfo of_system_class(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), 0};
  }
  static TypeInfo of(BinaryType t) { return {t, PrimitiveType::Int32, {}, 0}; }
};

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

struct ClassObject {
  std::string name;
  bool system = false;     // a platform class, which names no library
  int32_t library_id = 0;  // for user classes
  std::vector<Member> members;

  const Member* member(std::string_view member_name) const {
    for (const auto& m : members)
      if (m.name == member_name) return &m;
    return nullptr;
  }
};

struct StringObject {
  std::string text;
};

struct ArrayObject {
  RecordType record = RecordType::BinaryArray;  // which of the three array records held it
  BinaryArrayType array_type = BinaryArrayType::Single;
  std::vector<int32_t> lengths;
  TypeInfo element;
  std::vector<Value> elements;  // row-major: the last index changes fastest
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

// One decoded stream: every object by id, references already checked to resolve and to
// form no cycle.
struct ObjectGraph {
  int32_t root_id = 0;
  std::map<int32_t, Object> objects;
  std::map<int32_t, std::string> libraries;

  const Object* find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
  template <typename T>
  const T* find_as(int32_t id) const {
    const Object* o = find(id);
    return o ? std::get_if<T>(o) : nullptr;
  }
  const Object* root() const { return find(root_id); }
};

struct Error {
  std::string message;
  size_t offset = 0;  // where in the stream it was noticed
};

// A value or the reason there is none.
template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(v_); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<T>(v_); }
  T& value() & { return std::get<T>(v_); }
  T&& value() && { return std::get<T>(std::move(v_)); }
  const Error& error() const { return std::get<Error>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace game::nrbf
