/*
 * Converts a GameData record to and from an object stream. Writing is one forward pass:
 * SaveEncoder puts out the root record with plain values and references, then the objects behind
 * those references in a fixed order. Reading goes through nrbf::read_stream, which builds an
 * object graph, and SaveDecoder, which follows references from the root and checks each type
 * before using a value. An absent optional field is written as null and read back as absent,
 * distinct from an empty list. Failures travel as Error results, and read_save adds the check that
 * the game can use the values.
 */
#include "game/persistence/save_stream.h"

#include <map>
#include <string>
#include <utility>

#include "game/persistence/nrbf/reader.h"
#include "game/persistence/nrbf/writer.h"

namespace game {
namespace {

using nrbf::ArrayObject;
using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::ClassObject;
using nrbf::Error;
using nrbf::MemberInfo;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::Result;
using nrbf::StringObject;
using nrbf::TypeInfo;
using nrbf::Value;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Good for one run only: run() takes the writer's bytes and leaves next_id_ and texts_ advanced,
// so encode_save makes a new encoder for each call. It keeps a reference to the data, which must
// outlive it.
class SaveEncoder {
 public:
  explicit SaveEncoder(const GameData& data) : data_(data) {}

  std::vector<uint8_t> run() {
    w_.header(kRootId);
    w_.library(kLibraryId, kSaveLibraryName);
    const MemberInfo members[] = {
        {"level_max", TypeInfo::of_primitive(PrimitiveType::Int32)},
        {"storage", TypeInfo::of_system_class(kStringListClass)},
        {"PlayerShipParts", TypeInfo::of_system_class(kStringGridType)},
        {"user_has_new_part", TypeInfo::of_primitive(PrimitiveType::Boolean)},
        {"user_new_parts_storage_location", TypeInfo::of_system_class(kIntListClass)},
        {"levels_stars", TypeInfo::of_primitive_array(PrimitiveType::Int32)},
    };
    w_.class_with_members_and_types(kRootId, "GameData", members, kLibraryId);
    // The values from here to stars_id carry no names, so they must follow the order of the
    // members table above. Ids are handed out before the objects are written: with all four
    // optional fields present, storage gets 3, the grid 4, the locations 5 and the stars 6.
    w_.int32(data_.level_max);
    int32_t storage_id = reference_if(data_.storage.has_value());
    int32_t grid_id = reference_if(data_.PlayerShipParts.has_value());
    w_.boolean(data_.user_has_new_part);
    int32_t locations_id = reference_if(data_.user_new_parts_storage_location.has_value());
    int32_t stars_id = reference_if(data_.levels_stars.has_value());

    int32_t storage_items_id = 0, locations_items_id = 0;
    // Each list object only reserves an id for its item array, which is written further down.
    // Continuing the example, the storage items get 7 and the grid's new texts count from 8.
    // Changing the order of these steps changes the ids in the file.
    if (storage_id) storage_items_id = list_object(storage_id, *data_.storage, true);
    if (grid_id) grid(grid_id, *data_.PlayerShipParts);
    if (locations_id)
      locations_items_id = list_object(locations_id, *data_.user_new_parts_storage_location, false);
    if (stars_id) int_array(stars_id, *data_.levels_stars);
    if (storage_id) {
      w_.array_single_string(storage_items_id, static_cast<int32_t>(data_.storage->size()));
      // A text the grid has already written becomes a reference here, as both go through text()
      // and share texts_.
      for (const std::string& code : *data_.storage)
        text(code);
    }
    if (locations_id) int_array(locations_items_id, *data_.user_new_parts_storage_location);
    w_.message_end();
    return w_.take();
  }

 private:
  // Writes a member's value in place, either a null or a reference to an object that the caller
  // must still write under the returned id. The 0 for an absent value can serve as "no object"
  // because the ids given out here start at 3.
  int32_t reference_if(bool present) {
    if (!present) {
      w_.object_null();
      return 0;
    }
    int32_t object_id = next_id_++;
    w_.member_reference(object_id);
    return object_id;
  }

  // A list object: its item array of exactly count entries, the count, and a change
  // counter (the number of items, as if each had been added once).
  template <typename List>
  int32_t list_object(int32_t object_id, const List& items, bool of_text) {
    const MemberInfo members[] = {
        {"_items", of_text ? TypeInfo::of(BinaryType::StringArray)
                           : TypeInfo::of_primitive_array(PrimitiveType::Int32)},
        {"_size", TypeInfo::of_primitive(PrimitiveType::Int32)},
        {"_version", TypeInfo::of_primitive(PrimitiveType::Int32)},
    };
    w_.system_class_with_members_and_types(object_id, of_text ? kStringListClass : kIntListClass,
                                           members);
    // The caller must write an array with this id and exactly items.size() entries, otherwise the
    // reference points at nothing or disagrees with _size.
    int32_t items_id = next_id_++;
    w_.member_reference(items_id);
    w_.int32(static_cast<int32_t>(items.size()));
    w_.int32(static_cast<int32_t>(items.size()));
    return items_id;
  }

  // Grid cells go one record each, absent ones as single ObjectNull records: other readers
  // mishandle null runs inside a two-dimensional array.
  void grid(int32_t object_id, const SavedShipGrid& g) {
    // Rows come first, and the cells follow row by row: a grid of 2 rows and 3 columns goes out as
    // (0,0), (0,1), (0,2), (1,0) and so on. ship_grid reads them back in the same order.
    const int32_t lengths[] = {g.rows(), g.cols()};
    w_.binary_array(object_id, BinaryArrayType::Rectangular, lengths,
                    TypeInfo::of(BinaryType::String));
    for (int y = 0; y < g.rows(); ++y) {
      for (int x = 0; x < g.cols(); ++x) {
        // This asks whether the cell is set, not whether its text is empty, so an empty text stays
        // different from an absent one.
        if (g(y, x))
          text(*g(y, x));
        else
          w_.object_null();
      }
    }
  }

  void int_array(int32_t object_id, const std::vector<int>& values) {
    w_.array_single_primitive(object_id, PrimitiveType::Int32, static_cast<int32_t>(values.size()));
    for (int v : values)
      w_.int32(v);
  }

  void text(const std::string& s) {
    // try_emplace leaves an existing entry alone, so a repeated text yields its first id and
    // next_id_ moves only for a new one. With next_id_ at 8, the texts "A", "B", "A" become string
    // 8, string 9 and a reference to 8.
    auto [it, added] = texts_.try_emplace(s, next_id_);
    if (added) {
      w_.object_string(next_id_++, s);
    } else {
      w_.member_reference(it->second);
    }
  }

  const GameData& data_;
  nrbf::Writer w_;
  // The root and the library hold ids 1 and 2, so the other objects start at 3.
  int32_t next_id_ = kLibraryId + 1;
  std::map<std::string, int32_t> texts_;
};

// Reads the GameData record out of a decoded graph, following its references.
class SaveDecoder {
 public:
  explicit SaveDecoder(const ObjectGraph& g) : g_(g) {}

  // Members are found by name, so their order in the stream does not matter here. Only level_max
  // is required: a missing user_has_new_part reads as false, and a missing list, grid or stars
  // array stays absent.
  Result<GameData> run() {
    // std::get_if also gives null for a null pointer, so a null root ends in the same error as a
    // root of another kind.
    const auto* root = std::get_if<ClassObject>(g_.root());
    if (!root || root->system || root->name != "GameData")
      return Error{"the stream holds no GameData record"};
    std::optional<int32_t> level_max = int_member(*root, "level_max");
    if (!level_max) return Error{"level_max missing"};
    bool has_new_part = false;
    if (const auto* m = root->member("user_has_new_part")) {
      if (m->value.kind != Value::Kind::Primitive ||
          m->value.primitive.type != PrimitiveType::Boolean)
        return Error{"user_has_new_part is not a boolean"};
      has_new_part = m->value.primitive.as_bool();
    }
    std::optional<std::vector<std::string>> storage;
    std::optional<SavedShipGrid> grid;
    std::optional<std::vector<int>> locations, stars;
    // The chain stops at the first reader that fails, so error_ holds that reader's message.
    if (!text_list(*root, "storage", storage) || !ship_grid(*root, grid) ||
        !int_list(*root, "user_new_parts_storage_location", locations) ||
        !stars_array(*root, stars))
      return Error{error_};
    return GameData(*level_max, std::move(storage), std::move(grid), has_new_part,
                    std::move(locations), std::move(stars));
  }

 private:
  // Returns false so that a reader can record its message and give up in one return statement.
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  static std::optional<int32_t> int_member(const ClassObject& c, std::string_view name) {
    const auto* m = c.member(name);
    if (!m || m->value.kind != Value::Kind::Primitive ||
        m->value.primitive.type != PrimitiveType::Int32)
      return std::nullopt;
    return m->value.primitive.as_int32();
  }

  // The object a member refers to; a null or a missing member is an absent value.
  template <typename T>
  bool referred(const ClassObject& c, std::string_view name, const T*& out) {
    // There are three outcomes: true with out set, true with out null for an absent value, and
    // false with error_ filled in. Callers must test out even after true.
    out = nullptr;
    const auto* m = c.member(name);
    if (!m || m->value.is_null()) return true;
    if (m->value.kind == Value::Kind::Reference) out = g_.find_as<T>(m->value.reference);
    return out || fail(std::string(name) + " has the wrong type");
  }

  static bool one_dimensional(const ArrayObject& a) {
    return a.lengths.size() == 1 && a.array_type == BinaryArrayType::Single;
  }

  // The first count entries of a list's item array, which may be longer (its capacity).
  bool list_items(const ClassObject& c, std::string_view name, const ArrayObject*& items,
                  size_t& size) {
    // On true, items can still be null, when the list is absent or has no item array. The size is
    // then 0, provided the caller started it at 0, since an absent list leaves it untouched.
    const ClassObject* list = nullptr;
    if (!referred(c, name, list)) return false;
    if (!list) return true;
    std::optional<int32_t> count = int_member(*list, "_size");
    // A negative count is refused before the cast, which would turn -1 into the largest size_t.
    if (!count || *count < 0) return fail(std::string(name) + " has no item count");
    size = static_cast<size_t>(*count);
    if (!referred(*list, "_items", items)) return false;
    if (!items) return size == 0 || fail(std::string(name) + " has no items");
    // An array of 4 entries with _size 3 passes and its last entry is ignored; with _size 5 it is
    // refused.
    if (!one_dimensional(*items) || items->elements.size() < size)
      return fail(std::string(name) + " has fewer items than its count");
    return true;
  }

  bool text_list(const ClassObject& c, std::string_view name,
                 std::optional<std::vector<std::string>>& out) {
    // The list is looked up here as well because list_items reports an absent list and an empty
    // one alike. Returning early leaves out unset for the absent one.
    const ClassObject* list = nullptr;
    if (!referred(c, name, list)) return false;
    if (!list) return true;
    const ArrayObject* items = nullptr;
    size_t size = 0;
    if (!list_items(c, name, items, size)) return false;
    std::vector<std::string> texts;
    for (size_t i = 0; i < size; ++i) {
      std::optional<std::string> t;
      // items is not null here, since list_items allows a null array only with size 0, and then
      // the loop does not run.
      if (!text_of(items->elements[i], t)) return false;
      if (!t) return fail(std::string(name) + " holds an absent entry");
      texts.push_back(std::move(*t));
    }
    out = std::move(texts);
    return true;
  }

  bool int_list(const ClassObject& c, std::string_view name, std::optional<std::vector<int>>& out) {
    const ClassObject* list = nullptr;
    if (!referred(c, name, list)) return false;
    if (!list) return true;
    const ArrayObject* items = nullptr;
    size_t size = 0;
    if (!list_items(c, name, items, size)) return false;
    std::vector<int> values;
    // A list with no item array and a count of 0 becomes an empty list, not an absent one. When
    // there is an array, its element type is checked even for a count of 0.
    if (items && !ints_of(*items, size, values)) return fail(std::string(name) + " is not int32");
    out = std::move(values);
    return true;
  }

  bool stars_array(const ClassObject& c, std::optional<std::vector<int>>& out) {
    const ArrayObject* a = nullptr;
    if (!referred(c, "levels_stars", a)) return false;
    if (!a) return true;
    std::vector<int> values;
    // A bare array has no separate count, so all its elements are taken.
    if (!one_dimensional(*a) || !ints_of(*a, a->elements.size(), values))
      return fail("levels_stars is not an int32 array");
    out = std::move(values);
    return true;
  }

  // The check of the declared element type is what permits reading each element as an int32. The
  // caller must keep count within a.elements.size().
  static bool ints_of(const ArrayObject& a, size_t count, std::vector<int>& out) {
    if (a.element.binary_type != BinaryType::Primitive ||
        a.element.primitive != PrimitiveType::Int32)
      return false;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
      out.push_back(a.elements[i].primitive.as_int32());
    return true;
  }

  // True with out unset means a null entry: ship_grid keeps it as an empty cell, while text_list
  // refuses it.
  bool text_of(const Value& v, std::optional<std::string>& out) {
    out.reset();
    if (v.is_null()) return true;
    const StringObject* s = nullptr;
    if (v.kind == Value::Kind::Reference) s = g_.find_as<StringObject>(v.reference);
    if (!s) return fail("a text entry is not a text");
    out = s->text;
    return true;
  }

  bool ship_grid(const ClassObject& c, std::optional<SavedShipGrid>& out) {
    const ArrayObject* a = nullptr;
    if (!referred(c, "PlayerShipParts", a)) return false;
    if (!a) return true;
    // An array declared as holding objects is accepted too, since text_of still requires each cell
    // to be null or a text.
    if (a->lengths.size() != 2 || (a->element.binary_type != BinaryType::String &&
                                   a->element.binary_type != BinaryType::Object))
      return fail("PlayerShipParts is not a two-dimensional text array");
    // Both lengths are bounded by the reader's array limit, so the grid stays small.
    SavedShipGrid grid(a->lengths[0], a->lengths[1]);
    // The elements are a flat run in row order, so with 3 columns cell (1,0) is element 3.
    size_t i = 0;
    for (int y = 0; y < grid.rows(); ++y) {
      for (int x = 0; x < grid.cols(); ++x) {
        if (!text_of(a->elements[i++], grid(y, x))) return false;
      }
    }
    out = std::move(grid);
    return true;
  }

  const ObjectGraph& g_;
  std::string error_;
};

}  // namespace

std::vector<uint8_t> encode_save(const GameData& data) {
  return SaveEncoder(data).run();
}

Result<GameData> decode_save(std::span<const uint8_t> bytes) {
  // The graph must stay alive while SaveDecoder runs, as the decoder only refers to it. The
  // returned record holds copies of the texts and numbers.
  Result<ObjectGraph> graph = nrbf::read_stream(bytes);
  if (!graph) return graph.error();
  return SaveDecoder(graph.value()).run();
}

Result<GameData> read_save(std::span<const uint8_t> bytes) {
  Result<GameData> data = decode_save(bytes);
  if (!data) return data;
  if (auto reason = data.value().unusable_reason()) return Error{"unusable save: " + *reason};
  return data;
}

}  // namespace game
