/*
 * Serves rewarded adverts from a component placed in the running scene. A backend holds its unit
 * id, settings and report until load() makes the scene object and copies them onto it. After that
 * the backend only forwards calls through a Ref, and answers false or does nothing when that Ref
 * is null.
 */
#include "engine/ads/local_ad_provider.h"

#include "engine/ads/local_advert.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine::ads {
namespace {

class LocalRewardedAd : public RewardedAdBackend {
 public:
  LocalRewardedAd(std::string unit_id, LocalAdProvider::Settings settings,
                  AdProvider::ReportReward report)
      : unit_id_(std::move(unit_id)), settings_(std::move(settings)), report_(std::move(report)) {}

  ~LocalRewardedAd() override {
    // Destroyed through the object's own scene, which need not be the current one any more; a null
    // Ref means there is nothing to take away.
    if (LocalAdvert* a = advert_.get()) a->object()->scene().destroy(a->object());
  }

  void load(const AdRequest&) override {
    // One load per advert, as with a real one; without a scene there is nowhere to show it.
    Runtime* runtime = Runtime::get_if();
    if (requested_ || !runtime || !runtime->has_current_scene()) return;
    // Set only past the check above, so a load() that found no scene can be repeated, while one
    // that made an advert cannot.
    requested_ = true;
    Object* o = runtime->current_scene().create_object("LocalAdvert");
    LocalAdvert* a = o->add_component<LocalAdvert>();
    a->unit_id = unit_id_;
    a->load_seconds = settings_.load_seconds;
    a->watch_seconds = settings_.watch_seconds;
    a->reward = settings_.reward;
    a->report = report_;
    advert_ = a;
  }
  bool is_loaded() const override {
    const LocalAdvert* a = advert_.get();
    return a && a->loaded();
  }
  void show() override {
    if (LocalAdvert* a = advert_.get()) a->show();
  }
  bool is_showing() const override {
    const LocalAdvert* a = advert_.get();
    return a && a->showing();
  }

 private:
  std::string unit_id_;
  LocalAdProvider::Settings settings_;
  AdProvider::ReportReward report_;
  bool requested_ = false;
  Ref<LocalAdvert> advert_;
};

}  // namespace

std::unique_ptr<RewardedAdBackend> LocalAdProvider::create_rewarded(const std::string& unit_id,
                                                                    ReportReward report) {
  return std::make_unique<LocalRewardedAd>(unit_id, settings_, std::move(report));
}

}  // namespace engine::ads
