/** @file process_values.h The one reset of every value that lives for the whole run. */
#pragma once

namespace quill::engine {

/**
 * Values that outlive scenes (static instances, multipliers, bonus state, a pending reward, input
 * and time) each have an owner, the file that defines them. The owner registers one reset here
 * when the program starts; Engine::Reset (tests, the end of a game session) runs them all, so a
 * new run starts from the values a fresh program has.
 */
class ProcessValues {
  public:
    using ResetFunction = void (*)();
    /** Adds an owner's reset; returns true so it can initialise a namespace-scope constant. */
    static bool Register(ResetFunction reset);
    /** Puts every registered value back to its program-start state. */
    static void ResetAll();
};

}  // namespace quill::engine
