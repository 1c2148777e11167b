#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/nrbf/object_graph.h"

namespace game::nrbf {

struct MemberInfo {
  std::string name;
  TypeInfo type;
};

// Writes records of an object stream one after the other. The caller decides the order
// and the ids; the writer only gets the bytes of each record right. A class record is
// written with its member metadata; its member values follow as further calls, in order.
class Writer {
 public:
  void header(int32_t root_id, int32_t header_id = -1);
  void library(int32_t library_id, std::string_view name);
  void class_with_members_and_types(int32_t object_id, std::string_view class_name,
                                    std::span<const MemberInfo> members, int32_t library_id);
  void system_class_with_members_and_types(int32_t object_id, std::string_view class_name,
                                           std::span<const MemberInfo> members);
  void object_string(int32_t object_id, std::string_view text);
  void member_reference(int32_t object_id);
  void object_null();
  // A run of absent entries as the shortest record: one ObjectNull, ObjectNullMultiple256
  // up to 255 entries, ObjectNullMultiple beyond.
  void null_run(int32_t count);
  void array_single_primitive(int32_t object_id, PrimitiveType type, int32_t length);
  void array_single_string(int32_t object_id, int32_t length);
  // The element records (or raw primitives) follow as further calls.
  void binary_array(int32_t object_id, BinaryArrayType array_type, std::span<const int32_t> lengths,
                    const TypeInfo& element);
  void message_end();

  // Values in place: the bytes of a primitive member or of a primitive array element.
  void primitive(Primitive value);
  void int32(int32_t value);
  void boolean(bool value);

  void raw_byte(uint8_t b) { out_.push_back(b); }
  void raw_text(std::string_view text);

  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  void record(RecordType type) { out_.push_back(static_cast<uint8_t>(type)); }
  void members(std::span<const MemberInfo> members);
  void additional_info(const TypeInfo& type);

  std::vector<uint8_t> out_;
};

}  // namespace game::nrbf
