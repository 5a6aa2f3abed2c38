/** @file wallet_bench.cpp Speed of the wallet on balances of 3, 60 and 150 digits: a payment, a whole payment
 * with experience, a frame of held station income, an affordability check. */
#include <benchmark/benchmark.h>

#include <string>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"

namespace {

using quill::UiManager;

/** A fresh save holding a balance of `digits` digits, and a wallet in an otherwise empty world. */
struct WalletWorld {
    quill::store::MemoryStore save;
    UiManager* wallet = nullptr;

    explicit WalletWorld(int digits) {
        quill::engine::Engine::Get().Reset();
        quill::store::SetActive(&save);
        std::string balance;
        for (int i = 0; i < digits; ++i) balance += static_cast<char>('1' + i % 9);
        save.SetString(quill::keys::Money, balance);
        wallet = &quill::engine::Engine::Get().CreateObject("Wallet").AddComponent<UiManager>();
    }
    ~WalletWorld() {
        quill::engine::Engine::Get().Reset();
        quill::store::SetActive(nullptr);
    }
};

void BalanceDigits(benchmark::internal::Benchmark* b) { b->Arg(3)->Arg(60)->Arg(150); }

void BM_AddCoinFunc(benchmark::State& state) {
    WalletWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.wallet->AddCoinFunc(51, 1, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddCoinFunc)->Apply(BalanceDigits);

/** What one station departure costs the wallet: the cash, then the same amount as experience. */
void BM_StationPayment(benchmark::State& state) {
    WalletWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.wallet->AddCoinFunc(51, 1, false);
        world.wallet->AddXp(51, 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StationPayment)->Apply(BalanceDigits);

/** A frame of a full city's departures through the held income (150 of 3 to 15, one rank), and
 * the landing when the frame's end reads the balance. */
void BM_FrameOfStationIncome(benchmark::State& state) {
    WalletWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 150; ++i) world.wallet->AddIncome({3 * (1 + i % 5), 0}, 1);
        benchmark::DoNotOptimize(world.save.GetInt(quill::keys::Xp(0)));
    }
    state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BM_FrameOfStationIncome)->Apply(BalanceDigits);

void BM_IsMoreThenMoney(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    WalletWorld world(digits);
    // A price of about the balance's size, so the comparison has to look at the digits.
    const int32_t rank = digits / 3 > 0 ? digits / 3 - 1 : 0;
    for (auto _ : state) benchmark::DoNotOptimize(UiManager::IsMoreThenMoney(123, rank));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsMoreThenMoney)->Apply(BalanceDigits);

}  // namespace
