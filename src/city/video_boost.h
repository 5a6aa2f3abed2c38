/** @file video_boost.h VideoBoost: the city HUD's income boost a sponsor break pays for. */
#pragma once

namespace quill {

class GameCanvas;
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

/**
 * A sponsor break doubles every station's income for five minutes; with 390 seconds or fewer left
 * another adds fifteen. The time counts only while a city is on screen: it is stored when the HUD
 * goes away and taken up again when one comes.
 */
class VideoBoost {
  public:
    static constexpr float kBoostSeconds = 300.0f;
    static constexpr float kExtensionSeconds = 900.0f;
    /** The extension is offered while this many seconds or fewer are left. */
    static constexpr float kExtendFrom = 390.0f;

    explicit VideoBoost(GameCanvas& hud) : hud_(hud) {}

    /** Seconds left of the boost. */
    float IncomeBonusRvTime = 0.0f;
    // --- Widgets set by the scene (null in a HUD built without them) ---
    engine::GameObject* Add5MinsMultiplaierGO = nullptr;
    engine::GameObject* Add15MultiplaierGO = nullptr;
    engine::GameObject* RvMultiplierTimerGO = nullptr;
    ui::Text* RvMultiplierTimerText = nullptr;

    /** Takes up the stored seconds. */
    void OnEnable();
    /** Stores the seconds left. */
    void OnDisable();
    /** The countdown, its buttons and the income factor the lines read, a frame. */
    void Update();

    void Add5MinsToRvMultiplaier();
    void Add5MinsRvReward();
    void Add15MinsToRvMultiplaier();
    void Add15MinsRvReward();

  private:
    /** The HUD the sponsor breaks' rewards come back to (it is gone with the scene). */
    GameCanvas& hud_;
};

}  // namespace quill
