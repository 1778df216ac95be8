#pragma once

// Makes the program's built-in resources (string table, pictures) reachable.
// The core library is static, so its resources are registered on first use;
// every reader of ":/..." calls this first (it is cheap after the first call).
void TavrionInitResources();
