#include "platform/whole_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/private_display.h"
#include "tests/support/run_tests.h"
#include "tests/support/temporary_folder.h"

namespace {

/// The seeds go into a temporary corpus, which is added to libFuzzer's arguments.
struct Run {
    Run(int* argc, char*** argv)
        : arguments(*argv, *argv + *argc)
    {
        test::isolateFromDesktop(home);
        test::startPrivateDisplay();
        target = fuzz::makeTarget();
        for (int number = 0; const Bytes& seed : target->seeds())
            fuzz::expect(!platform::replaceFile(corpus.path() / std::to_string(number++), seed),
                         "seeds are written");

        // A file among the arguments is a finding to repeat, and libFuzzer takes no corpus beside it.
        if (!std::filesystem::is_regular_file(arguments.back()) || arguments.size() == 1)
            arguments.push_back(corpusName.data());
        *argc = static_cast<int>(arguments.size());
        *argv = arguments.data();
    }

    const test::TemporaryFolder home;
    const test::TemporaryFolder corpus;
    std::string corpusName = corpus.path();
    std::vector<char*> arguments;
    std::unique_ptr<fuzz::Target> target;
};

fuzz::Target* currentTarget = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer ends by calling `exit`, and for static objects that is too late to close an editor.
    thread_local const Run run(argc, argv);
    currentTarget = run.target.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    currentTarget->run({data, size});
    return 0;
}
