/** @file analytics_services.h Starting the analytics services and the attribution of app opens. */
#pragma once

namespace quill {

/**
 * The game-analytics and app-analytics services only need starting once per run; their events
 * go to the active analytics sink. The social-network service also attributes app opens: it is
 * started by the boot and by every wallet, and once running each start tells it the app was
 * opened again.
 */
class AnalyticsServices {
  public:
    /** Starts the game-analytics and app-analytics services (once per run; later calls do nothing). */
    static void Start();
    static bool Started() { return started_; }

    /** Starts the social-network service unless it runs, else tells it the app was opened. */
    static void StartAttribution();
    static bool AttributionRunning() { return attributionRunning_; }

    /** Makes the social-network service fail to start (tests; a device without it). */
    static inline bool attributionUnavailable = false;

    /** Back to a fresh run (tests). */
    static void Reset();

  private:
    /** The service's completion: it either runs now or could not start. */
    static void OnAttributionStarted(bool running);

    static inline bool started_ = false;
    static inline bool attributionRunning_ = false;
};

}  // namespace quill
