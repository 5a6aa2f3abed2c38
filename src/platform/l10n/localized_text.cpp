/** @file localized_text.cpp Labels bound to terms. */
#include "platform/l10n/localized_text.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/process_values.h"
#include "platform/ui/text.h"

namespace quill::l10n {
namespace {

/** The enabled labels, re-rendered together when the language changes. */
std::vector<LocalizedText*> labels;

[[maybe_unused]] const bool localizedTextResetRegistered =
    engine::ProcessValues::Register([] { labels.clear(); });

void Unlist(LocalizedText* label) {
    auto it = std::find(labels.begin(), labels.end(), label);
    if (it != labels.end()) labels.erase(it);
}

}  // namespace

LocalizedText::~LocalizedText() {
    if (listed_) Unlist(this);
}

void LocalizedText::SetTerm(std::string newTerm, Params newParams) {
    if (newTerm == term && newParams == params && serial_ == LanguageSerial()) return;
    term = std::move(newTerm);
    params = std::move(newParams);
    Refresh();
}

void LocalizedText::SetParams(Params newParams) {
    if (newParams == params && serial_ == LanguageSerial()) return;
    params = std::move(newParams);
    Refresh();
}

void LocalizedText::Refresh() {
    serial_ = LanguageSerial();
    shown_ = prefix + (term.empty() ? std::string() : Translate(term, params)) + suffix;
    if (auto* text = gameObject().GetComponent<ui::Text>()) text->text = shown_;
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::OnEnable() {
    if (!listed_) {
        labels.push_back(this);
        listed_ = true;
    }
    if (serial_ != LanguageSerial()) Refresh();
}

void LocalizedText::OnDisable() {
    if (listed_) Unlist(this);
    listed_ = false;
}

void RefreshAllLabels() {
    // A copy: a label's refresh never changes the list, but a text change might wake observers later.
    const std::vector<LocalizedText*> now = labels;
    for (LocalizedText* label : now) label->Refresh();
}

}  // namespace quill::l10n
