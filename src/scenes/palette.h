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
/** The golden train window's title and the gem-shop multiplier's timer: a warmer ink. */
inline constexpr Color BonusInk{44, 50, 66, 255};
/** Small print under a button. */
inline constexpr Color FinePrint{120, 126, 140, 255};
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color PanelBackground = White;
/** The panel of the missions and offline earnings windows: a shade off white. */
inline constexpr Color WindowPanel{246, 247, 250, 255};
/** Rows set apart on a white panel, and the settings panel under its white rows. */
inline constexpr Color Card{242, 244, 248, 255};
/** The dark bar along the top of the city, and the wallet's pills on the menus. */
inline constexpr Color TopBar = Ink;
/** The counters and the settings button on the top bar: a lighter, opaque shade of it. */
inline constexpr Color TopBarPill{59, 66, 82, 255};
/** What a panel casts on the screen under it, what a bottom-bar card casts, and what a button casts. */
inline constexpr Color PanelShadow{0, 0, 0, 70};
inline constexpr Color CardShadow{0, 0, 0, 50};
inline constexpr Color ButtonShadow{0, 0, 0, 45};
/** The screen behind a window: each window has kept the dim it was drawn with. */
inline constexpr Color WindowDim{12, 16, 28, 150};     // the line window and the golden train
inline constexpr Color HudWindowDim{12, 16, 28, 160};  // level-up and the rate prompt
inline constexpr Color MissionsDim{10, 14, 24, 150};
inline constexpr Color OfflineDim{10, 14, 24, 160};
inline constexpr Color SettingsDim{16, 20, 30, 150};
inline constexpr Color NoticeDim{10, 14, 24, 170};

// Buttons.
inline constexpr Color CashGreen{58, 172, 88, 255};
/** Going ahead: collect, claim, unlock a city. */
inline constexpr Color ConfirmGreen{59, 170, 92, 255};
inline constexpr Color GemViolet{112, 86, 226, 255};
/** Videos, cities on the map and the plain "OK". */
inline constexpr Color ActionBlue{46, 125, 215, 255};
/** "Back" on the menus, and their quieter labels and buttons. */
inline constexpr Color Slate{90, 100, 120, 255};
/** The income boost and the golden train's video button. */
inline constexpr Color BoostOrange{226, 150, 30, 255};
/** Skipping a mission after a video. */
inline constexpr Color SkipOrange{244, 140, 34, 255};
/** A close button's disc and its cross. */
inline constexpr Color CloseDisc{234, 237, 243, 255};
inline constexpr Color CloseCross{96, 104, 120, 255};
/** An unaffordable price button: the price button whitens its image, this greys it. */
inline constexpr Color DisabledTint{226, 229, 235, 255};
inline constexpr Color DisabledText{150, 156, 168, 255};
/** The answer that puts a question off ("Later"). */
inline constexpr Color QuietButton = DisabledTint;
/** Buttons for trying things by hand, and the one opening the developer window. */
inline constexpr Color DeveloperViolet{155, 79, 200, 255};
inline constexpr Color DeveloperWindowViolet{120, 72, 200, 255};

// Icons, badges and bars.
inline constexpr Color CashIcon{120, 210, 120, 255};
inline constexpr Color GemIcon{150, 130, 255, 255};
/** The overall profit badge, the level-up button and the boot's progress bar. */
inline constexpr Color Amber{244, 164, 34, 255};
/** The experience bar's fill. */
inline constexpr Color XpFill{255, 196, 60, 255};
/** The hint bubbles of the tutorial. */
inline constexpr Color TutorialHint = ActionBlue;
/** Money earned: a city's income on the map, the offline earnings. */
inline constexpr Color EarningsGreen{46, 125, 60, 255};
/** The golden train's reward, and the train itself. */
inline constexpr Color GoldenReward{46, 150, 74, 255};
inline constexpr Color GoldenTrain{236, 184, 40, 255};
/** The timed bonuses: tap all, speed, frenzy. */
inline constexpr Color BonusTapAll = ActionBlue;
inline constexpr Color BonusSpeed = ConfirmGreen;
inline constexpr Color BonusFrenzy{232, 69, 60, 255};
/** The gem-shop multiplier: its pill beside the profit badge, and the badge's text while it runs. */
inline constexpr Color MultiplierGlow{255, 214, 90, 255};
inline constexpr Color MultiplierText{92, 40, 160, 255};
/** The count of missions to claim. */
inline constexpr Color NotificationBadge = BonusFrenzy;
/** A mission's progress: the mark before it is done, the bar, the sparkles of a claim. */
inline constexpr Color IncompleteMark{200, 205, 215, 255};
inline constexpr Color ProgressTrack{222, 226, 234, 255};
inline constexpr Color ProgressFill = ActionBlue;
inline constexpr Color Sparkle{255, 214, 64, 255};
/** A line whose drawing is missing. */
inline constexpr Color UnknownLine{120, 130, 150, 255};

// The city.
/** What a building casts, the burst when one is built, the ring where a finger lands. */
inline constexpr Color BuildingShadow = ButtonShadow;
inline constexpr Color BuildBurst = White;
inline constexpr Color TapMarker{255, 255, 255, 220};

// The world map.
inline constexpr Color MapSea{160, 204, 232, 255};
/** The land masses, from the bottom of the map up: muted greens and sands. */
inline constexpr Color MapLands[] = {{204, 226, 178, 255},
                                     {222, 214, 178, 255},
                                     {196, 222, 176, 255},
                                     {226, 210, 172, 255},
                                     {200, 224, 180, 255}};
/** The dotted routes between the cities, the marker over the current one, and the trees. */
inline constexpr Color MapRoute = BonusFrenzy;
inline constexpr Color MapMarker = BonusFrenzy;
inline constexpr Color MapTree{70, 150, 80, 255};
inline constexpr Color MapCard{255, 255, 255, 255};  // opaque: no route or block shows through
/** A closed city's card: its shade and its text. */
inline constexpr Color ClosedCityShade{210, 214, 222, 255};
inline constexpr Color ClosedCityInk{100, 108, 124, 255};
/** The banner over the last city, and the pill of the map's title. */
inline constexpr Color MapBanner{33, 41, 58, 230};
inline constexpr Color MapTitlePill{33, 41, 58, 200};
/** The dust when a city opens. */
inline constexpr Color MapDust{236, 226, 204, 255};

// Screen backgrounds.
inline constexpr Color BootBackground{28, 36, 52, 255};
inline constexpr Color BootSubtitle{170, 184, 210, 255};
/** The boot's progress track and its restart button. */
inline constexpr Color BootTrack{58, 66, 86, 255};
inline constexpr Color MapBackground{214, 226, 236, 255};
inline constexpr Color ShopBackground{236, 228, 246, 255};

}  // namespace quill::scenes::palette
