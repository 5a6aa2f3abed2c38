/** @file palette.h The colours of the game's screens, by what they paint. */
#pragma once

#include "platform/engine/color.h"

namespace quill::scenes::palette {

using engine::Color;

// Text and panels.
inline constexpr Color Ink{33, 41, 58, 255};
inline constexpr Color MutedInk{112, 120, 136, 255};
/** Body text of a notice, and the HUD's button icons. */
inline constexpr Color SoftInk{60, 66, 80, 255};
/** Captions of the HUD's buttons. */
inline constexpr Color ButtonInk{50, 56, 70, 255};
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color PanelBackground = White;
/** Rows set apart on a white panel. */
inline constexpr Color Card{242, 244, 248, 255};
/** The dark bar along the top of the city, and the wallet's pills on the menus. */
inline constexpr Color TopBar = Ink;
/** The counters on the top bar: a lighter, opaque shade of it. */
inline constexpr Color TopBarPill{59, 66, 82, 255};
/** What a panel casts on the screen under it, and what a button casts. */
inline constexpr Color PanelShadow{0, 0, 0, 70};
inline constexpr Color ButtonShadow{0, 0, 0, 45};
/** The screen behind the line window and behind a notice. */
inline constexpr Color WindowDim{12, 16, 28, 150};
inline constexpr Color NoticeDim{10, 14, 24, 170};

// Buttons.
inline constexpr Color CashGreen{58, 172, 88, 255};
inline constexpr Color GemViolet{112, 86, 226, 255};
/** Videos, cities on the map and the plain "OK". */
inline constexpr Color ActionBlue{46, 125, 215, 255};
/** "Back" on the menus, and their quieter labels. */
inline constexpr Color Slate{90, 100, 120, 255};
/** A close button's disc and its cross. */
inline constexpr Color CloseDisc{234, 237, 243, 255};
inline constexpr Color CloseCross{96, 104, 120, 255};
/** An unaffordable price button: the price button whitens its image, this greys it. */
inline constexpr Color DisabledTint{226, 229, 235, 255};
inline constexpr Color DisabledText{150, 156, 168, 255};
/** Buttons for trying things by hand. */
inline constexpr Color DeveloperViolet{155, 79, 200, 255};

// Icons and badges.
inline constexpr Color CashIcon{120, 210, 120, 255};
inline constexpr Color GemIcon{150, 130, 255, 255};
/** The overall profit badge and the boot's progress bar. */
inline constexpr Color Amber{244, 164, 34, 255};
/** A line whose drawing is missing. */
inline constexpr Color UnknownLine{120, 130, 150, 255};

// Screen backgrounds.
inline constexpr Color BootBackground{28, 36, 52, 255};
inline constexpr Color BootSubtitle{170, 184, 210, 255};
/** The boot's progress track and its restart button. */
inline constexpr Color BootTrack{58, 66, 86, 255};
inline constexpr Color MapBackground{214, 226, 236, 255};
inline constexpr Color ShopBackground{236, 228, 246, 255};

}  // namespace quill::scenes::palette
