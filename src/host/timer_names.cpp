/*
 * Gives each timer a fixed printable name; the two form timers are named after their form. Count,
 * or any value outside the enum, gives "?".
 */
#include "host/host.h"

namespace volcane {

const char* timerName(TimerId id) {
  switch (id) {
    case TimerId::ComThinkTimer: return "ComThinkTimer";
    case TimerId::NextturnTimer: return "NextturnTimer";
    case TimerId::ANIMETimer1: return "ANIMETimer1";
    case TimerId::AnimeEndTimer: return "AnimeEndTimer";
    case TimerId::TextTimer: return "TextTimer";
    case TimerId::DSPtitleTimer: return "DSPtitleTimer";
    case TimerId::FormTextTimer1: return "FormText.Timer1";
    case TimerId::FormAnimeTimer1: return "FormAnime.Timer1";
    case TimerId::Count: break;
  }
  return "?";
}

}  // namespace volcane
