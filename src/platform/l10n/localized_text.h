/** @file localized_text.h LocalizedText: a label bound to a term, re-rendered when the language changes. */
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/l10n/localization.h"

namespace quill::l10n {

/**
 * Sits on the object of a ui::Text and writes the translated term (with its values filled in)
 * into it: when it wakes, whenever SetTerm or SetParams changes what it says, and when the
 * current language changes while it is enabled (or when it is next enabled).
 */
class LocalizedText : public engine::Component {
  public:
    LocalizedText() { SkipFrameCalls(); }
    ~LocalizedText() override;

    std::string term;
    Params params;
    /** Written before and after the translation, untranslated (a "×2" sign, a unit). */
    std::string prefix;
    std::string suffix;

    void SetTerm(std::string newTerm, Params newParams = {});
    void SetParams(Params newParams);
    /** Writes the translation into the ui::Text of this object. */
    void Refresh();
    /** The text as last written. */
    const std::string& shown() const { return shown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string shown_;
    unsigned serial_ = 0;
    bool listed_ = false;
};

/** Re-renders every enabled label (called by SetCurrentLanguage). */
void RefreshAllLabels();

}  // namespace quill::l10n
