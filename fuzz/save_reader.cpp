// Feeds arbitrary bytes to the save file reader. Seeds: tests/fixtures/save/*.dat, of which
// default, midgame and complete are usable saves that reach the round trip below (rich
// decodes but is refused as a save).
//
// Besides never crashing, a stream the reader accepts as a usable save must survive being
// written again: the rewritten stream reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/persistence/print_save.h"
#include "game/persistence/save_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto save = game::read_save(std::span<const uint8_t>(data, size));
  if (!save) return 0;
  auto again = game::read_save(game::encode_save(save.value()));
  if (!again || game::game_data_json(again.value()) != game::game_data_json(save.value()))
    __builtin_trap();
  return 0;
}
