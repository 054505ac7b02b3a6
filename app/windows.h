// The program's windows and how they are wired together: shared by the start-up and by the
// tests that drive the whole program, so that those exercise the program's own wiring.
#pragma once

namespace varnholt::toolkit {
class Application;
}

namespace varnholt::app {

// Creates the main window, and the information window (hidden until a page is chosen) that the
// main window's page entries open their pages in.
void CreateWindows(toolkit::Application& application);

} // namespace varnholt::app
