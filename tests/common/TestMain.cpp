/*
 * Hands the whole command line to the registered test runner.
 */
#include "TestSupport.h"

int main(int argc, char *argv[])
{
    return testsupport::RunRegisteredTest(argc, argv);
}
