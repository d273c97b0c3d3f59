// The sound effects module: six Qt sound players taken in turn by the game.
#include <QSoundEffect>
#include <QUrl>

#include <array>

#include "ui/sound_effects.h"

namespace volcane {
namespace {

class QtSoundEffects : public SoundEffects {
 public:
  explicit QtSoundEffects(QObject* parent) : parent_(parent) {}
  void play(int player, const QString& path) override {
    if (player < 0 || player >= static_cast<int>(players_.size())) return;
    if (!players_[player]) players_[player] = new QSoundEffect(parent_);
    QSoundEffect* effect = players_[player];
    effect->stop();
    // The file is loaded and played in the background; nothing waits for it.
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
  }

 private:
  QObject* parent_;
  std::array<QSoundEffect*, SOUND_PLAYERS> players_{};  // owned by the parent
};

}  // namespace
}  // namespace volcane

extern "C" __attribute__((visibility("default"))) volcane::SoundEffects* volcaneCreateSoundEffects(
    QObject* parent) {
  return new volcane::QtSoundEffects(parent);
}
