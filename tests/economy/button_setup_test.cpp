/** @file button_setup_test.cpp Price buttons: price texts, affordable and unaffordable looks, fixed gem
 * prices. */
#include "economy/button_setup.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using engine::Color;
using engine::Engine;

// Sets up price buttons beside a wallet and checks when they can be pressed, which colours they
// take and what price they write. The balance comes from the save, so a test stores it before
// asking for a price. Prices reach a button in two ways: the owner calls UpdatePrice, or a fixed
// gem price is refreshed by the wallet's coin event while the button is shown. The four colours
// all differ, so a part painted with another part's colour is noticed.
constexpr Color kActive{10, 200, 10, 255};
constexpr Color kDisabled{90, 90, 90, 255};
constexpr Color kStartBut{255, 210, 60, 255};
constexpr Color kWhite{255, 255, 255, 255};

/** Keeps the log lines of a test, to check the two error reports. */
class LogCapture {
  public:
    // The default logger belongs to the whole process, so the old one is kept here and put back by
    // the destructor.
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
        // Level and message only, with no time, so the tests can look for a fixed text such as
        // "error Use of gems in money function".
        sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    // Runs before the members go, so the default logger no longer writes to out_ when the stream
    // is destroyed.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string Text() const { return out_.str(); }

  private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

// Plain pointers to the parts of one button; they are good only until its object is destroyed.
struct PriceButton {
    engine::GameObject* object = nullptr;
    ButtonSetup* setup = nullptr;
    ui::Button* button = nullptr;
    ui::Image* image = nullptr;
    ui::Text* name = nullptr;
    ui::Text* price = nullptr;
};

class ButtonSetupTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        auto& o = Engine::Get().CreateObject("Wallet");
        wallet_ = &o.AddComponent<UiManager>();
    }

    // Builds the button while its object is inactive and shows it only when every field is set, so
    // whatever the component does on being shown finds its labels, colours and price in place. The
    // price label starts as "old", which lets a test see whether it was ever written.
    PriceButton Make(bool gems, int32_t startPrice = 0, bool changeText = true) {
        PriceButton b;
        b.object = &Engine::Get().CreateObject("Buy");
        b.object->SetActive(false);
        b.image = &b.object->AddComponent<ui::Image>();
        b.button = &b.object->AddComponent<ui::Button>();
        b.name = &b.object->CreateChild("Name").AddComponent<ui::Text>();
        b.price = &b.object->CreateChild("Price").AddComponent<ui::Text>();
        b.name->text = "Add train";
        b.price->text = "old";
        b.setup = &b.object->AddComponent<ButtonSetup>();
        b.setup->Button = b.button;
        b.setup->ButtonNameText = b.name;
        b.setup->PriceText = b.price;
        b.setup->ActiveTextColor = kActive;
        b.setup->DisabledTextColor = kDisabled;
        b.setup->StartButColor = kStartBut;
        b.setup->isGemsNeeded = gems;
        b.setup->startPrice = startPrice;
        b.setup->changeButtonText = changeText;
        b.object->SetActive(true);
        return b;
    }

    static void ExpectLook(const PriceButton& b, bool active) {
        EXPECT_EQ(b.button->interactable, active);
        // The image turns white when the price is out of reach, while both labels take the
        // disabled colour.
        EXPECT_EQ(b.image->color, active ? kStartBut : kWhite);
        EXPECT_EQ(b.name->color, active ? kActive : kDisabled);
        EXPECT_EQ(b.price->color, active ? kActive : kDisabled);
    }

    UiManager* wallet_ = nullptr;
};

TEST_F(ButtonSetupTest, PriceDecidesTheLook) {
    struct Case {
        const char* name;
        bool gems;
        const char* balance;
        int32_t gemCount;
        // An amount and a power of a thousand: (1, 1) is 1 x 1000, and (1001, 0) is 1001.
        MoneyValue cashPrice;
        int32_t gemPrice;
        bool active;
        const char* text;  // the price as the button writes it
    };
    // The decision rests on the exact amounts, not on the text: 1000 and 1001 both read 1K, yet a
    // balance of 1000 pays only the first. A balance equal to the price is enough, and so zero
    // gems pay a price of zero.
    const Case cases[] = {
        {"cash 1000 pays (1, 1)", false, "1000", 0, {1, 1}, 0, true, "1K"},
        {"cash 1000 cannot pay (1001, 0)", false, "1000", 0, {1001, 0}, 0, false, "1K"},
        {"cash equal to the price pays", false, "1000", 0, {1000, 0}, 0, true, "1K"},
        {"cash 999 cannot pay (1, 1)", false, "999", 0, {1, 1}, 0, false, "1K"},
        {"gems 30 pay 30", true, "0", 30, {}, 30, true, "30"},
        {"gems 30 cannot pay 31", true, "0", 30, {}, 31, false, "31"},
        {"no gems pay a free price", true, "0", 0, {}, 0, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_.SetString(keys::Money, c.balance);
        save_.SetInt(keys::Gems, c.gemCount);
        PriceButton b = Make(c.gems);
        if (c.gems) {
            b.setup->UpdatePrice(c.gemPrice);
        } else {
            b.setup->UpdatePrice(c.cashPrice);
        }
        EXPECT_EQ(b.price->text, c.text);
        ExpectLook(b, c.active);
        // Back to affordable and again, to see each look restored in full.
        if (c.gems) {
            // After the price of 31 this turns a disabled button active again, so every colour has
            // to be set back, not just the press state.
            b.setup->UpdatePrice(0);
            ExpectLook(b, true);
        }
    }
}

TEST_F(ButtonSetupTest, PriceTextLeftAloneWhenNotWritten) {
    save_.SetString(keys::Money, "10");
    PriceButton b = Make(false, 0, /*changeText=*/false);
    // The price is 5 x 1000, out of reach with 10 and just met by the 5000 stored below. The look
    // must follow the balance even though the label is never written.
    b.setup->UpdatePrice(MoneyValue{5, 1});
    EXPECT_EQ(b.price->text, "old");
    ExpectLook(b, false);
    save_.SetString(keys::Money, "5000");
    b.setup->UpdatePrice(MoneyValue{5, 1});
    EXPECT_EQ(b.price->text, "old");
    ExpectLook(b, true);
}

TEST_F(ButtonSetupTest, MismatchedVariantReportsWritesTheTextAndEndsActive) {
    struct Case {
        bool gemsButton;
        const char* report;
    };
    const Case cases[] = {{true, "Use of gems in money function"}, {false, "Use of money in gems function"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        save_.SetString(keys::Money, "0");
        save_.SetInt(keys::Gems, 0);
        PriceButton b = Make(c.gemsButton);
        // Made after the button, so it holds only what UpdatePrice reports, and it gives the old
        // logger back at the end of each case.
        LogCapture log;
        // The argument's type picks the overload, and each button gets the one meant for the other
        // kind. Both balances are zero, so the active look cannot come from being able to pay.
        if (c.gemsButton)
            b.setup->UpdatePrice(MoneyValue{999, 3});
        else
            b.setup->UpdatePrice(int32_t{999});
        EXPECT_NE(log.Text().find(std::string("error ") + c.report), std::string::npos) << log.Text();
        // 999 x 1000 to the power 3 is 999 billion, written 999B; the gem price is written as a
        // plain number.
        EXPECT_EQ(b.price->text, c.gemsButton ? "999B" : "999");
        ExpectLook(b, true);
    }
}

TEST_F(ButtonSetupTest, MissingLabelsAreSkipped) {
    save_.SetString(keys::Money, "0");
    PriceButton b = Make(false);
    // Only the component's references are cleared. The label objects still exist, so the price
    // label can be read below to show it was left alone.
    b.setup->ButtonNameText.Reset();
    b.setup->PriceText.Reset();
    b.setup->UpdatePrice(MoneyValue{1, 0});
    EXPECT_FALSE(b.button->interactable);
    EXPECT_EQ(b.price->text, "old");
}

TEST_F(ButtonSetupTest, FixedGemPriceFollowsTheCoinEvent) {
    save_.SetInt(keys::Gems, 0);
    PriceButton b = Make(true, 750);
    Engine::Get().Step(0.016f);  // Start: first refresh and subscription
    EXPECT_EQ(b.price->text, "750");
    ExpectLook(b, false);

    // No UpdatePrice from here on: the wallet's event alone must repaint the button. The steps go
    // to 750, 749 and 750 gems, either side of the limit.
    wallet_->AddGemsFunc(750);
    ExpectLook(b, true);
    wallet_->RemoveGemsFunc(1);
    ExpectLook(b, false);
    wallet_->AddGemsFunc(1);
    ExpectLook(b, true);
}

TEST_F(ButtonSetupTest, FixedGemPriceStopsListeningWhileHiddenAndCatchesUpWhenShown) {
    save_.SetInt(keys::Gems, 0);
    PriceButton b = Make(true, 750);
    Engine::Get().Step(0.016f);
    // Counts are compared with this one, so the test does not depend on how many others listen.
    const size_t listening = wallet_->AddCoinAction.Count();

    b.object->SetActive(false);
    EXPECT_EQ(wallet_->AddCoinAction.Count(), listening - 1);
    // 800 gems would pay the 750, so a button still listening would turn active here.
    wallet_->AddGemsFunc(800);
    ExpectLook(b, false);  // hidden: not refreshed

    b.object->SetActive(true);  // shown again: up to date at once, and listening again
    ExpectLook(b, true);
    EXPECT_EQ(wallet_->AddCoinAction.Count(), listening);
    // Leaves 700 gems, below the price, so the look changes only if the button is listening again.
    wallet_->RemoveGemsFunc(100);
    ExpectLook(b, false);
}

TEST_F(ButtonSetupTest, DestroyedButtonIsNeverCalled) {
    save_.SetInt(keys::Gems, 0);
    PriceButton b = Make(true, 750);
    Engine::Get().Step(0.016f);
    // Without a listener at this point, the zero at the end would prove nothing.
    ASSERT_GE(wallet_->AddCoinAction.Count(), 1u);
    Engine::Get().Destroy(*b.object);
    // Lets the destruction finish before the wallet raises its event.
    Engine::Get().Step(0.016f);
    wallet_->AddGemsFunc(1000);  // would touch freed memory if the listener outlived the button
    EXPECT_EQ(wallet_->AddCoinAction.Count(), 0u);
}

TEST_F(ButtonSetupTest, OwnerPricedButtonDoesNotListen) {
    PriceButton b = Make(false);
    Engine::Get().Step(0.016f);
    // A cash button without a start price waits for its owner's UpdatePrice, so after its first
    // frame there is neither a listener nor a new text.
    EXPECT_EQ(wallet_->AddCoinAction.Count(), 0u);
    EXPECT_EQ(b.price->text, "old");
}

}  // namespace
}  // namespace quill
