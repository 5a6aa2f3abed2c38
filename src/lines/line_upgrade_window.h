/** @file line_upgrade_window.h LineUpgradeWindow: the widgets of one line's page in the line window. */
#pragma once

#include "platform/engine/game_object.h"

namespace quill {

class ButtonSetup;

namespace ui {
class Image;
class Text;
}  // namespace ui

/** References into the page's widgets, set when the scene is built; the page owns them all. */
struct LineUpgradeWindow {
    /** The line's current medal. */
    ui::Image* CurPrestige = nullptr;
    /** The add-train and add-station controls and the gem-priced prestige control. */
    ButtonSetup* MetrosUpgradeBut = nullptr;
    ButtonSetup* StationsUpgradeBut = nullptr;
    ButtonSetup* PrestigeUpgBut = nullptr;
    /** "3/5" and the like. */
    ui::Text* MetrosCount = nullptr;
    ui::Text* StationsCount = nullptr;
    engine::GameObject* StandartUpgContainer = nullptr;
    /** Under the counts: how to reach a prestige; on a full line at the last level, that it is done. */
    engine::GameObject* PrestigeHint = nullptr;
    engine::GameObject* LastPrestigeHint = nullptr;
    engine::GameObject* PrestigeUpgContainer = nullptr;
    /** Shown while the line has never been prestiged. */
    engine::GameObject* FirstPrestigeProgress = nullptr;
    /** Shown from the first to the twelfth level: the current medal and the next one. */
    engine::GameObject* PrestigeProgress = nullptr;
    ui::Image* PrestigeProgressImg1 = nullptr;
    ui::Image* PrestigeProgressImg2 = nullptr;
    /** The prestige offer inside PrestigeUpgContainer. */
    engine::GameObject* SubPrestigeUpg = nullptr;
};

}  // namespace quill
