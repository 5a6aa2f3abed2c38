/** @file formulas_command.h `quillmore formulas`: the balancing sheet of every price and progression formula,
 * as CSV. */
#pragma once

#include <CLI/CLI.hpp>

#include "economy/formulas_sheet.h"

namespace quill::app {

class FormulasCommand {
  public:
    explicit FormulasCommand(CLI::App& parent);
    bool Chosen() const { return sub_->parsed(); }
    /** Prints the sheet to standard output; 0 on success. */
    int Run();

  private:
    CLI::App* sub_;
    FormulasSheetState state_;
};

}  // namespace quill::app
