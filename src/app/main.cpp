/** @file main.cpp The quillmore program: play in a window, or one of the tools for tests and balancing. */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

#include "app/formulas_command.h"
#include "app/money_command.h"
#include "app/number_checks.h"
#include "app/play_command.h"
#include "app/save_command.h"
#include "app/simulate_command.h"
#include "app/sweep_command.h"

int main(int argc, char** argv) {
    // Log lines go to standard error, so the tools' answers on standard output stay clean.
    spdlog::set_default_logger(spdlog::stderr_color_mt("quillmore"));
    // Named here, not after argv[0], so every usage line says "quillmore" however it was started.
    CLI::App app{"Quillmore: an idle metro game. Without a subcommand, opens the game window.", "quillmore"};
    app.set_version_flag("--version", "quillmore " QUILL_VERSION);
    app.require_subcommand(0, 1);
    app.failure_message(quill::app::ShortFailureMessage);
    quill::app::PlayCommand play(app);
    quill::app::MoneyCommand money(app);
    quill::app::SimulateCommand simulate(app);
    quill::app::SweepCommand sweep(app);
    quill::app::FormulasCommand formulas(app);
    quill::app::SaveCommand save(app);
    if (argc >= 2 && std::string_view(argv[1]) == "money") return money.RunWith({argv + 2, argv + argc});
    CLI11_PARSE(app, argc, argv);
    if (money.Chosen()) return money.Run();
    if (simulate.Chosen()) return simulate.Run();
    if (sweep.Chosen()) return sweep.Run();
    if (formulas.Chosen()) return formulas.Run();
    if (save.Chosen()) return save.Run();
    return play.Run();
}
