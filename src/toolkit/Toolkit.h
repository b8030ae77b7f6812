#pragma once
// Our small windowing toolkit on raw Win32: forms and their controls, placed
// in twips, loaded and unloaded as whole units, with pictures from JPEG files
// or from the program's resources, timers, and one report for a failure that
// no handler catches. This is the one header its users include.
//
// Rules every form keeps:
// - A form object lives for the whole run. Its window and controls exist only
//   while it is loaded. Show, a state change or any property read or set on
//   an unloaded form (or on one of its controls) loads it first, and
//   Form_Load runs to its end before the show or change takes effect.
// - Every load brings every control back to its design state.
// - Form_Activate runs each time the form becomes the active one among the
//   program's own forms: not on a switch in from another program, not again
//   while it stays active. It runs from the event loop after the handler
//   that caused the activation has returned (or inside a DoEvents).
// - Setting the state a form already has changes nothing and runs nothing.
//   Showing a shown form brings it to the front and activates it. Hiding the
//   active form passes activation to the program's form behind it.
// - Timers tick while their form is loaded, hidden or minimized too; a tick
//   never runs while another handler runs.
#include "toolkit/Failure.h"     // failures, message boxes, the running of handlers
#include "toolkit/Screen.h"      // twips, the program folder, the process and its event loop
#include "toolkit/Picture.h"     // pictures from files and resources
#include "toolkit/Controls.h"    // picture boxes, text boxes, labels, images, timers
#include "toolkit/Form.h"        // forms
