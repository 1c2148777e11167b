#include "engine/host/main_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/deferred_audio.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/host/device_haptics.h"
#include "engine/host/sdl_events.h"
#include "engine/host/window.h"
#include "engine/platform/haptics.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"

namespace engine {

namespace {
constexpr double kFrameTime = 1.0 / 60.0;
// A stalled frame (a window drag, a breakpoint) counts as this much at most.
constexpr double kLongestFrame = 0.1;
}  // namespace

bool platform_can_quit(std::string_view platform) {
  return platform != "Emscripten" && platform != "iOS";
}

bool save_png(SDL_Surface* surface, const std::string& file) {
  if (!surface) {
    Log::error("Screenshot failed: no pixels to save");
    return false;
  }
  // Quick rather than small: it is a picture to look at, often the last thing a run does.
  if (std::string why; !write_png(surface, file, 3, &why)) {
    Log::error("Screenshot failed: " + file + " (" + why + ")");
    return false;
  }
  Log::info("Screenshot written: " + file);
  return true;
}

struct MainLoop::Impl {
  Runtime& runtime;
  MainLoopOptions options;
  std::unique_ptr<Window> window;
  std::unique_ptr<SdlEvents> events;
  std::unique_ptr<Renderer> offscreen;  // headless: a recorder, or pixels for a screenshot
  std::unique_ptr<Graphics> graphics;
  // The sound device, opened once the first frame is shown.
  DeferredAudio* audio = nullptr;
  long frames = 0;
  double game_time = 0;
  Uint64 last_counter = 0;
  bool done = false;
  int exit_code = 0;

  explicit Impl(Runtime& r, const MainLoopOptions& o) : runtime(r), options(o) {}
  ~Impl() {
    install_interface(runtime, nullptr);
    runtime.set_input_poller(nullptr);
    graphics.reset();
    offscreen.reset();
    Audio::set_backend(nullptr);
    Haptics::set_backend(nullptr);
    events.reset();
    window.reset();
  }
};

MainLoop::MainLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MainLoop::~MainLoop() = default;

std::unique_ptr<MainLoop> MainLoop::create(Runtime& runtime, const MainLoopOptions& options) {
  auto impl = std::make_unique<Impl>(runtime, options);
  Application::set_can_quit(platform_can_quit(SDL_GetPlatform()));
  Renderer* renderer = nullptr;
  if (options.headless) {
    if (options.screenshot) {
      impl->offscreen =
          std::make_unique<SurfaceRenderer>(Window::kDefaultWidth, Window::kDefaultHeight);
    } else {
      impl->offscreen = std::make_unique<HeadlessRenderer>();
    }
    renderer = impl->offscreen.get();
    Audio::set_backend(nullptr);
    Haptics::set_backend(nullptr);
  } else {
    impl->window = Window::open(options.title);
    if (!impl->window) return nullptr;
    renderer = &impl->window->renderer();
    impl->events = std::make_unique<SdlEvents>(*impl->window);
    SdlEvents* events = impl->events.get();
    runtime.set_input_poller([events] { events->poll(); });
    auto audio = std::make_unique<DeferredAudio>([] { return MixerAudio::open(); });
    impl->audio = audio.get();
    Audio::set_backend(std::move(audio));
    Haptics::set_backend(std::make_unique<DeviceHaptics>());
  }
  Screen::set_window_size(renderer->output_width(), renderer->output_height());
  impl->graphics = std::make_unique<Graphics>(*renderer);
  // In a window an unchanged picture is not drawn again; a screenshot needs every frame drawn.
  impl->graphics->skip_unchanged = !options.headless && !options.screenshot;
  install_interface(runtime, impl->graphics.get());
  impl->last_counter = SDL_GetPerformanceCounter();
  return std::unique_ptr<MainLoop>(new MainLoop(std::move(impl)));
}

void MainLoop::shut_down() {
  SDL_Quit();
}

bool MainLoop::run_one_frame() {
  Impl& m = *impl_;
  if (m.done) return false;
  double dt = kFrameTime;
  if (!m.options.headless && !m.options.fixed_frame_time) {
    Uint64 now = SDL_GetPerformanceCounter();
    dt = static_cast<double>(now - m.last_counter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
    m.last_counter = now;
    dt = std::clamp(dt, 0.0, kLongestFrame);
    if (m.frames == 0) dt = kFrameTime;
  }
  // A fast-forwarded game runs several frames of the same length for each one shown; every
  // one of them gets its scripted events and counts towards the limits.
  bool stop = false;
  for (int step = 1;; ++step) {
    // Scripted events reach the frame whose game time has reached theirs.
    m.options.script.feed_until(static_cast<float>(m.game_time + dt));
    const double end = m.game_time + dt;
    const bool due = (m.options.frames && m.frames + 1 >= *m.options.frames) ||
                     (m.options.seconds && end + 1e-9 >= *m.options.seconds) ||
                     (m.options.screenshot && end + 1e-9 >= m.options.screenshot_after) ||
                     (m.options.stop_after_script && m.options.script.done() &&
                      end + 1e-5 >= m.options.script.last_time() + *m.options.stop_after_script);
    const bool shown = due || step >= m.runtime.speed();
    m.runtime.run_frame(static_cast<float>(dt), shown);
    ++m.frames;
    m.game_time += dt;
    stop = Application::quit_requested();
    if (shown || stop) break;
  }

  if (m.options.screenshot && m.game_time + 1e-9 >= m.options.screenshot_after) {
    SDL_Surface* pixels = m.graphics->renderer().read_pixels();
    if (!save_png(pixels, *m.options.screenshot)) m.exit_code = 1;
    if (pixels) SDL_FreeSurface(pixels);
    stop = true;
  }
  m.graphics->present();
  if (m.options.frames && m.frames >= *m.options.frames) stop = true;
  if (m.options.seconds && m.game_time + 1e-9 >= *m.options.seconds) stop = true;
  if (m.options.stop_after_script && m.options.script.done() &&
      // Script times are floats: a frame that reaches one within float precision has reached it.
      m.game_time + 1e-5 >= m.options.script.last_time() + *m.options.stop_after_script)
    stop = true;
  if (stop) m.done = true;
  // The first frame is on screen: now the sound device (its probe would have held the window
  // back), unless the program ends here.
  if (m.audio && !m.done) {
    if (&Audio::backend() == m.audio && !m.audio->open_device()) Audio::set_backend(nullptr);
    m.audio = nullptr;
  }
  exit_code_ = m.exit_code;
  return !m.done;
}

int MainLoop::run() {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 frame_ticks = static_cast<Uint64>(static_cast<double>(frequency) * kFrameTime);
  Uint64 next = SDL_GetPerformanceCounter();
  while (run_one_frame()) {
    if (impl_->options.headless) continue;
    // Vsync may be missing (or ignored, as under Xvfb): wait out the rest of the frame so an
    // idle game does not spin a core.
    next += frame_ticks;
    Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) {
      SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
    } else {
      next = now;
    }
  }
  return exit_code_;
}

}  // namespace engine
