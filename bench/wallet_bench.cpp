/** @file wallet_bench.cpp Speed of the wallet on balances of 3, 60 and 150 digits: a payment, a whole payment
 * with experience, an affordability check. */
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
