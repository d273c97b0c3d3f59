#include "ui/sound_effects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace volcane {

SoundEffects* loadSoundEffects(QObject* parent) {
  const QDir programDir(QCoreApplication::applicationDirPath());
  // In the build tree the module lies beside the programs; installed, in the library folder
  // the build names relative to the programs' folder.
  const QString places[] = {
      programDir.filePath(QStringLiteral("libvolcane_sound.so")),
      QDir::cleanPath(programDir.filePath(QStringLiteral(VOLCANE_SOUND_MODULE_DIR "/libvolcane_sound.so"))),
  };
  for (const QString& place : places) {
    if (!QFileInfo::exists(place)) continue;
    QLibrary module(place);
    if (!module.load()) continue;
    const auto create = reinterpret_cast<CreateSoundEffects>(module.resolve(SOUND_MODULE_ENTRY));
    if (create != nullptr) return create(parent);
  }
  return nullptr;
}

}  // namespace volcane
