/*
 * Empties SDL's event queue in one call and passes what it finds on to the input, the window and
 * the screen size. Mouse and touch positions come in different units, so two small converters
 * bring both through the viewport into screen coordinates. The viewport and the pixel density are
 * taken at the start and again at a size change, so that later events of the same call are mapped
 * with the new size.
 */
#include "engine/host/sdl_events.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/host/window.h"
#include "engine/render/viewport.h"
#include "engine/ui/graphics.h"

namespace engine {

void SdlEvents::poll() {
  SdlRenderer& renderer = window_.renderer();
  Viewport view = Viewport::fit(renderer.output_width(), renderer.output_height());
  float density = window_.pixel_density();
  // Mouse positions are in window coordinates and need the density first: at 2, x 100 is output
  // pixel 200.
  auto from_window = [&](float x, float y) { return view.to_screen({x * density, y * density}); };
  // Finger positions run from 0 to 1 across the window, so the output size alone scales them: 0.5
  // of 1080 is pixel 540.
  auto from_touch = [&](float nx, float ny) {
    return view.to_screen({nx * view.output_width, ny * view.output_height});
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Input::lose_focus();
        break;
      case SDL_KEYDOWN:
        // A held key repeats; without this it would go back again and again, or flip in and out of
        // full screen.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          Input::press_back();
        } else if (e.key.keysym.sym == SDLK_F11 ||
                   (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          window_.toggle_fullscreen();
        } else if ((e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && e.key.keysym.sym >= SDLK_a &&
                   e.key.keysym.sym <= SDLK_z) {
          // Letter key codes are contiguous, so Ctrl+C gives 'a' + 2, which is 'c'.
          Input::shortcut(static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // An unchanged picture may be skipped, but an exposed or resized window needs it drawn
          // again.
          if (Graphics* g = Graphics::current()) g->invalidate();
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::lose_focus();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Screen::set_window_size(renderer.output_width(), renderer.output_height());
          view = Viewport::fit(renderer.output_width(), renderer.output_height());
          density = window_.pixel_density();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes from a touch are left out, or one tap would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Input::mouse_down(
              from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Input::mouse_up(
              from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          Input::mouse_move(
              from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          float notches = e.wheel.preciseY;
          // A flipped wheel reports the opposite sign, so it is turned back here.
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
          Input::scroll(from_window(static_cast<float>(mx), static_cast<float>(my)), notches);
        }
        break;
      case SDL_FINGERDOWN:
        Input::touch_down(static_cast<int>(e.tfinger.fingerId),
                          from_touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        Input::touch_move(static_cast<int>(e.tfinger.fingerId),
                          from_touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        Input::touch_up(static_cast<int>(e.tfinger.fingerId), from_touch(e.tfinger.x, e.tfinger.y));
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
