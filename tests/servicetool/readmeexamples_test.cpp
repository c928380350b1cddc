// The README's examples of pictava-service, run as they stand there: each
// shell block in one fresh home, in order, and what it prints (standard
// output and error together) against the text block after it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolprocess.h"

namespace {

// The pairs of shell and text blocks of the README's service tool section.
std::vector<std::pair<std::string, std::string>> Examples()
{
    const std::string readme = ToolProcess::Read(std::string(PICTAVA_SOURCE_DIR) + "/README.md");
    const std::size_t from = readme.find("## The service tool");
    const std::size_t to = readme.find("\n## ", from + 1);
    const std::string section = readme.substr(from, to - from);
    std::vector<std::pair<std::string, std::string>> examples;
    const auto block = [&](const std::string& fence, std::size_t& at) {
        const std::size_t open = section.find(fence, at);
        if (open == std::string::npos)
            return std::string();
        const std::size_t body = open + fence.size();
        const std::size_t close = section.find("```\n", body);
        at = close + 4;
        return section.substr(body, close - body);
    };
    std::size_t at = 0;
    while (true) {
        std::string commands = block("```sh\n", at);
        if (commands.empty())
            break;
        examples.emplace_back(std::move(commands), block("```text\n", at));
    }
    return examples;
}

TEST(ReadmeExamples, RunAsShown)
{
    const std::vector<std::pair<std::string, std::string>> examples = Examples();
    ASSERT_EQ(examples.size(), 3U);
    const ToolProcess tool;
    for (const auto& [commands, shown] : examples) {
        const ToolProcess::Result result = tool.Shell("{\nset -e\n" + commands + "} 2>&1");
        EXPECT_EQ(result.exitCode, 0) << commands;
        EXPECT_EQ(result.out, shown) << commands;
    }
}

} // namespace
