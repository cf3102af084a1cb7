// Start-up: the main window, which reads the data files, or, when one of them
// cannot be read, the dialog that ends start-up and says where the program
// looked and what to do.
#pragma once

#include <QString>
#include <memory>

#include "app/main_window.h"
#include "common/messages.h"

// The main window, not yet shown; nullptr after the failure was shown through
// `sink`. `programFolder` holds the program, which tells whether and where it
// is installed.
std::unique_ptr<TfPonderon> CreateMainWindow(ponderon::MessageSink& sink, const QString& programFolder);
