// The composition, help and masses windows are plain widgets made windows;
// screen readers are told they are windows, as they are of the main window.
#pragma once

// Installs the rule, once; the windows call it before a screen reader can ask
// for them.
void AnnounceSecondaryWindows();
