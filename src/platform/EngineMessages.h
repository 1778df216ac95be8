#pragma once

// The browser engine talks on standard error as it starts (its GL set-up,
// its sandbox) and passes on the console of the pages it shows. Those notes
// are the engine's, not the user's business: they are kept off the terminal
// unless the environment asks for them.
namespace platform {

// The environment variable that lets the engine's notes through.
constexpr const char *EngineLogVariable = "TAVRION_ENGINE_LOG";

// Called before the application object exists. Unless EngineLogVariable is
// set (to anything but empty): the engine's start-up notes and its pages'
// console are filtered out of the program's messages, and the engine's own
// log (Chromium's, written straight to standard error) is kept to fatal
// errors. Every other message of the program goes on as before.
void QuietEngineMessages();

} // namespace platform
