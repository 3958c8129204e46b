#pragma once
// The one word-processor object of the iLiad roads. It can outlive a road: the
// printer road leaves its document open, the "user" road hands its window to
// the user. A replaced hidden instance is quit first; the instance handed to
// the user is never closed or quit by the program, only let go.
#include <string>

namespace office {
class Application;
struct PageSetupValues;
}  // namespace office

namespace iliad {

// The current instance, null when there is none.
office::Application* WordApplication();
// A new instance for a road (null when the suite is missing).
office::Application* CreateWordApplication();
// The current instance now belongs to the user's window.
void HandWordApplicationToUser();

// The print-setup dialog's printer set (the system default left alone);
// true when it reads back as asked. False without an instance.
bool SetWordActivePrinter(const std::string& printerName);
// The former printer back, the document closed and the processor quit, all
// without saving; the user's instance is only let go.
void QuitWordRestoringPrinter();
// At program end: as above without the printer.
void CloseWordApplication();

// The window's iLiad page in points, as the roads set up the document's page:
// whole points for the paper, the margins as they are.
office::PageSetupValues IliadPageSetup();

}  // namespace iliad
