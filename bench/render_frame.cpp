// Time to draw one frame: the interface gallery, and 300 moving pictures (turning or not),
// through the recording (headless) renderer and through SDL's software renderer at the
// default window size. Run: build/gridfleet_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/gallery.h"
#include "engine/ui/graphics.h"
#include "engine/ui/image.h"

namespace {

// Both renderers get the same 540 by 960 size, so the rows differ in the drawing and not in the
// layout.
std::unique_ptr<engine::Renderer> make_renderer(bool software) {
  if (software) return std::make_unique<engine::SurfaceRenderer>(540, 960);
  return std::make_unique<engine::HeadlessRenderer>(540, 960);
}

// Nothing in the scene changes between draws, so the loop times the repeated drawing of a still
// interface.
void BM_RenderGallery(benchmark::State& state) {
  auto renderer = make_renderer(state.range(0) != 0);
  engine::Graphics graphics(*renderer);
  engine::Scene scene("bench");
  engine::build_ui_gallery(scene);
  graphics.draw(scene);  // pictures and texts rasterised once, as in the first frame
  for (auto _ : state) {
    graphics.draw(scene);
    benchmark::ClobberMemory();
  }
  state.counters["draws"] = graphics.draw_count();
}
BENCHMARK(BM_RenderGallery)->Arg(0)->Arg(1)->ArgNames({"software"})->Unit(benchmark::kMicrosecond);

void BM_RenderMovingImages(benchmark::State& state) {
  auto renderer = make_renderer(state.range(0) != 0);
  const bool turning = state.range(1) != 0;
  engine::Graphics graphics(*renderer);
  engine::Scene scene("bench");
  const char* pictures[] = {"images/A2", "images/B1", "images/Fireball_blue", "images/S3"};
  std::vector<engine::Object*> objects;
  // The four pictures are dealt out in turn, 75 objects each.
  for (int i = 0; i < 300; ++i) {
    engine::Object* o = scene.create_object("Image " + std::to_string(i));
    auto* image = o->add_component<engine::Image>(pictures[i % 4]);
    image->size = {90, 90};
    objects.push_back(o);
  }
  float t = 0;
  for (auto _ : state) {
    // Time advances by a fixed step per iteration and not by the clock, so a slow renderer is
    // given the same sequence of positions as a fast one.
    t += 1.0f / 60;
    for (size_t i = 0; i < objects.size(); ++i) {
      // The phase keeps the objects apart on their paths, which stay within 450 units sideways and
      // 850 up and down.
      float phase = static_cast<float>(i) * 0.37f;
      objects[i]->set_position(
          {std::sin(t + phase) * 450, std::cos(t * 0.7f + phase * 1.3f) * 850});
      // Object 1 has phase 0.37, so it starts about 21 degrees ahead of object 0; both then turn
      // 40 degrees per simulated second.
      if (turning) objects[i]->set_rotation(t * 40 + phase * 57);
    }
    graphics.draw(scene);
    benchmark::ClobberMemory();
  }
  state.counters["draws"] = graphics.draw_count();
  // The cast gives null for the headless renderer, so these two counters appear only in the
  // software rows.
  if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(renderer.get())) {
    state.counters["turned_made"] = static_cast<double>(sdl->turned_made());
    state.counters["turned_MB"] = static_cast<double>(sdl->turned_bytes()) / (1 << 20);
  }
}
// The product of the two lists gives four runs, each renderer with and without turning.
BENCHMARK(BM_RenderMovingImages)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"software", "turning"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
