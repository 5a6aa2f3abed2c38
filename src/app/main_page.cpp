/** @file main_page.cpp The program of the web page: the game window, with the options of the desktop's. */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>

#include "app/number_checks.h"
#include "app/play_command.h"

// The page passes its address's options as the arguments (index.html?--city=2&--dev): the same ones
// as the desktop window's. The tools (simulate, sweep, formulas, money, save) stay on the desktop;
// the page carries saves through its settings window.
int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("quillmore"));
    CLI::App app{"Quillmore in the browser."};
    app.failure_message(quill::app::ShortFailureMessage);
    quill::app::PlayCommand play(app);
    CLI11_PARSE(app, argc, argv);
    return play.Run();
}
