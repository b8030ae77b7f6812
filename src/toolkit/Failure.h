#pragma once
// Failures and the running of event handlers: the report of a failure that
// no handler catches, the program's message boxes, and Dispatch, through
// which every event the toolkit raises runs.
#include <functional>
#include <string>

#include "helpers/Failure.h"

namespace tk {

// An operation that failed (what failed, and the file it concerned), and
// Raise, which throws it: shared with the helpers below the toolkit.
using ::Failure;
using ::Raise;

// Shows the report of a failure no handler caught and ends the process with
// exit code 1: a message box (ShowMessage) naming what failed and the file;
// the process ends when it is closed.
[[noreturn]] void ReportFailure(const Failure& failure);

// What a message box tells: that something failed (an error icon), or a
// plain notice (an information icon).
enum class MessageKind { Failure, Notice };

// Shows a message box titled with the program's title, above every window of
// the program (the topmost menu window included) and in the foreground, and
// returns when the user has closed it. Meanwhile the program's windows take
// no input and none of its handlers runs.
void ShowMessage(const std::wstring& text, MessageKind kind = MessageKind::Failure);
// Shows a notice as ShowMessage does, which also goes by itself, as if its
// OK were clicked, once `outdated` returns true: what it tells has stopped
// being true. It is asked before the box shows and four times a second while
// the box is up; a notice that is outdated already is not shown.
void ShowNoticeUntil(const std::wstring& text, bool (*outdated)());
// True while such a box is up.
bool MessageUp();
// Tests replace the box (a real one would wait for a click).
using MessageShower = void (*)(const std::wstring& text);
void SetMessageShower(MessageShower shower);   // nullptr: the real box

// Tests replace the report (a real box would wait for a click). The
// replacement must not return normally: throw or end the process.
using FailureReporter = void (*)(const Failure&);
void SetFailureReporter(FailureReporter reporter);   // nullptr: the real box

// The program's title, used by the failure report.
void SetAppTitle(std::wstring title);
const std::wstring& AppTitle();

// Runs an event handler: counts the handler depth and sends a failure that
// escapes it to the report. Every event the toolkit raises goes through here.
void Dispatch(const std::function<void()>& handler);
// True while an event handler runs.
bool InHandler();

}  // namespace tk
