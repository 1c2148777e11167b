/*
 * Asks the audio engine for the scene's clip when the component starts.
 */
#include "game/rules/scene_music.h"

#include "engine/audio/audio_backend.h"

namespace game {

void SceneMusic::start() {
  engine::Audio::play_music(clip);
}

}  // namespace game
