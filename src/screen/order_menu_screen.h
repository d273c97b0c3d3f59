// The two pop-up menus of the main window as the rules set them: a ship's order menu
// mnupopup1 and the general menu mnupopup2, every item under its control name with its
// caption, enabled and visible state. The menus are never shown in the menu bar; the window
// builds them in the order below and pops them up where the rules ask.
#pragma once

#include "screen/shell_screen.h"

namespace volcane {

// A pop-up position meaning "where the mouse pointer is" (the general menu).
constexpr int POPUP_AT_POINTER = -32768;

// The order menu of a ship, items in menu order; the fire, fleet and control-change items
// are sub-menus.
struct OrderMenu {
  ShellMenuItem mnupopup1{"ポップアップ１"};
  ShellMenuItem popup1move{"移  動"};
  ShellMenuItem popup1fire{"攻  撃"};
  ShellMenuItem popupfire_main{"主  砲"};
  ShellMenuItem popupfire_sub{"副  砲"};
  ShellMenuItem popupfire_fish{"魚  雷"};
  ShellMenuItem popup_fleet{"艦隊命令", false};  // disabled until a flagship's menu enables it
  ShellMenuItem popupfleet_move{"艦隊機動"};
  ShellMenuItem popupfleet_fire{"嚮導射撃"};
  ShellMenuItem popupfleet_sousa{"操作変更"};
  ShellMenuItem popupfleets_usr{"ユーザー"};
  ShellMenuItem popupfleets_com{"ｺﾝﾋﾟｭｰﾀｰ"};
  ShellMenuItem popup_info{"情  報"};
  ShellMenuItem popup_suply{"補  給"};
  ShellMenuItem popup_repair{"修  理"};
  ShellMenuItem popup_smoke{"煙  幕"};
  ShellMenuItem popup_record{"戦闘記録"};
  ShellMenuItem popup_sunk{"処  分"};
};

// The general menu.
struct GeneralMenu {
  ShellMenuItem mnupopup2{"ポップアップ2"};
  ShellMenuItem popup2next{"次  艦  艇"};
  ShellMenuItem popup2nextfleet{"次艦隊(ﾕｰｻﾞｰ)"};
  ShellMenuItem popup2fleetcom{"次艦隊( COM )"};
  ShellMenuItem popup2bar1{"-"};  // separator
  ShellMenuItem popupmnu2fend{"フェイズ終了"};
};

struct OrderMenuScreen {
  OrderMenu order;
  GeneralMenu general;
};

}  // namespace volcane
