/*
 * Chooses the two button captions for a kind of question and asks it through the host. While the
 * question is open, the choice form in the screen model mirrors it.
 */
#include "host/ask_choice.h"

namespace volcane {

ChoiceButtons choiceButtons(int kind) {
  // Only the low three bits pick the pair, so kind 12 asks like kind 4; 0 and 7 get the default
  // pair.
  switch (kind & 7) {
    case 1: return {"移 動", "再選択"};
    case 2: return {"攻 撃", "再選択"};
    case 3: return {"攻 撃", "ｽｷｯﾌﾟ"};
    case 4: return {"はい", "いいえ"};
    case 5: return {"継 続", "中 断"};
    case 6: return {"連続射撃", "単発射撃"};
    default: return {"Ｏ Ｋ", "ｷｬﾝｾﾙ"};
  }
}

int askChoice(gameState& gs, Host& host, const std::string& text, int kind, std::string& title) {
  if (title.empty()) title = "選択";
  const ChoiceButtons b = choiceButtons(kind);
  FormSelectScreen& form = gs.screen.shell.formSelect;
  form.text = text;
  form.caption = title;
  form.okCaption = b.first;
  form.noCaption = b.second;
  form.visible = true;
  // The first button gives YES, the second NO.
  gs.answer = host.showChoice(text, title, b.first, b.second) ? YES : NO;
  form.visible = false;
  host.repaintNow();
  return gs.answer;
}

}  // namespace volcane
