#include "engine/audio/audio_backend.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  return backend;
}
}  // namespace

AudioBackend& Audio::backend() {
  return *current();
}

void Audio::set_backend(std::unique_ptr<AudioBackend> backend) {
  current() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

SilentAudio* Audio::silent() {
  return dynamic_cast<SilentAudio*>(current().get());
}

}  // namespace engine
