#include "shell/timer_dispatch.h"

#include "game/phase_cycle.h"
#include "notice/dialogs.h"
#include "notice/effect_queue.h"
#include "shell/title_screen.h"

namespace volcane {

void TimerDispatch::onTimer(TimerId id) {
  if (host_ == nullptr) return;
  Host& host = *host_;
  switch (id) {
    case TimerId::DSPtitleTimer:
      onTitleTimer(gs_, host);
      break;
    case TimerId::TextTimer:
      onTextTimer(gs_, host);
      break;
    case TimerId::FormTextTimer1:
      onInfoBoxAcknowledged(gs_, host);
      break;
    case TimerId::ComThinkTimer:
      onComThinkTimer(gs_, host);
      break;
    case TimerId::NextturnTimer:
      onNextturnTimer(gs_, host);
      break;
    case TimerId::ANIMETimer1:
      // The next queued sound and animation.
      onAnimeTimer(gs_, host);
      break;
    case TimerId::FormAnimeTimer1:
      // The next frame of the ship's animation.
      onAnimeFrameTimer(gs_, host);
      break;
    case TimerId::AnimeEndTimer:
      // The queued messages after the animations, then the order menu again.
      onAnimeEndTimer(gs_, host);
      break;
    case TimerId::Count:
      break;
  }
}

}  // namespace volcane
