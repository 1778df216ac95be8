/*
 * Registers the two built-in resource collections once, even with several threads calling.
 */
#include "platform/Resources.h"

#include <QtGlobal>

#include <mutex>

void TavrionInitResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(tavrion);
        Q_INIT_RESOURCE(images);
    });
}
