// The one way the core tells the user something. The window shows the text
// in a message box, the command line tool prints it to stderr, tests capture it.
#pragma once
#include <functional>
#include <string>

namespace notify {

enum class Kind { Message, Alert };
using Sink = std::function<void(Kind, const std::string&)>;

// Replaces the receiver of all notices and returns the previous one.
Sink SetSink(Sink sink);

void Message(const std::string& text);  // information or a refused input
void Alert(const std::string& text);    // something went wrong

}  // namespace notify
