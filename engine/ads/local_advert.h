#pragma once

#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine::ads {

// The local provider's advert in the running scene: it loads after a short delay, and once
// shown covers the screen with a stand-in advert, a countdown and a close button. Watched to
// the end it reports the reward (from a thread of its own where there are threads, as a real
// provider may) and goes; closed early, or by the back key, it goes without one. One showing
// per advert.
class LocalAdvert : public ComponentOf<LocalAdvert> {
 public:
  enum class State { Loading, Loaded, Showing, Watched, Closed };

  std::string unit_id;
  float load_seconds = 1.5f;
  float watch_seconds = 5;
  Reward reward;
  AdProvider::ReportReward report;

  void update() override;
  void visit_refs(RefVisitor& v) override;

  State state() const { return state_; }
  bool loaded() const { return state_ == State::Loaded; }
  // Also in the frame it was closed in, so whatever reads the back key later in that frame
  // knows the key was the advert's.
  bool showing() const;
  float remaining() const { return remaining_; }

  void show();
  // Closed by the player before the end: no reward.
  void close();

 private:
  void build_screen();
  void finish();
  void take_screen_down();
  void refresh_countdown();

  State state_ = State::Loading;
  float loading_ = 0;
  float remaining_ = 0;
  long closed_in_frame_ = -1;
  Ref<Object> screen_;
  Ref<Text> countdown_;
  Ref<Text> seconds_;
};

}  // namespace engine::ads
