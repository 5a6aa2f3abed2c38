/** @file ads_service.h The rewarded-video advertising service the game talks to, and the one in use. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quill::ads {

/**
 * What the service tells the game about rewarded videos. Every callback is delivered on the main
 * thread, between frames (from Pump), never from inside a call the game made.
 */
struct RewardedAdCallbacks {
    std::function<void(const std::string& unitId)> loaded;
    std::function<void(const std::string& unitId, int32_t errorCode)> loadFailed;
    std::function<void(const std::string& unitId)> displayed;
    /** An empty unit id means the service did not say which unit failed. */
    std::function<void(const std::string& unitId, int32_t errorCode)> displayFailed;
    std::function<void(const std::string& unitId)> clicked;
    /** The viewer closed the video (after the reward, or without one). */
    std::function<void(const std::string& unitId)> hidden;
    std::function<void(const std::string& unitId, const std::string& label, int32_t amount)> rewardReceived;
};

class AdsService {
  public:
    virtual ~AdsService();

    /** The account key is a secret setting: implementations keep it and never log it. */
    virtual void SetAccountKey(std::string key) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    /** Replaces any earlier set of callbacks. */
    virtual void SetRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
    virtual void LoadRewardedAd(std::string_view unitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view unitId) const = 0;
    /** Shows the loaded video; a shown video must be loaded again before the next one is ready. */
    virtual void ShowRewardedAd(std::string_view unitId) = 0;

    /** Delivers the callbacks that are due; the frame loop calls it once a frame with its unscaled clock. */
    virtual void Pump(double nowSeconds) = 0;
};

/**
 * The service game code uses. Until one is set it is the desktop sponsor break, kept for the
 * whole process. The service is not owned: whoever sets one keeps it alive while it is active.
 */
AdsService& Active();
/** nullptr goes back to the desktop sponsor break. */
void SetActive(AdsService* service);

/**
 * Makes the frame loop pump the active service at the start of every frame (the input phase),
 * so callbacks land between frames. Installing again (after Engine::Reset) replaces the old pump.
 */
void InstallAdsPump();

}  // namespace quill::ads
