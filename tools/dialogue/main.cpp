// marivane-dialogue: the dialogue-script tool.
//   marivane-dialogue compile SRC... -o OUT
//   marivane-dialogue run FILE [--start NODE] [--select 1,2,...] [--set '$name=VALUE']...
#include <CLI/CLI.hpp>

#include "Commands.h"

int main(int argc, char** argv) {
    CLI::App cli{"Compiles and plays dialogue scripts"};
    // Exactly one subcommand has to be given, so once parsing succeeds, "not compile" can only
    // mean "run".
    cli.require_subcommand(1);

    std::vector<std::string> sources;
    std::string output;
    CLI::App* compile = cli.add_subcommand("compile", "Compile scripts into one program asset");
    compile->add_option("sources", sources, "Script sources")->required();
    compile->add_option("-o,--output", output, "The asset to write")->required();

    tool::RunOptions run;
    CLI::App* play = cli.add_subcommand("run", "Play a script or compiled asset in the terminal");
    play->add_option("file", run.file, "Script source or compiled asset")->required();
    play->add_option("--start", run.start, "Start node (default: Start, else the first node)");
    // The delimiter splits one argument into several numbers: "--select 2,1" fills the list with 2
    // and then 1.
    play->add_option("--select", run.selections, "Option choices, 1-based, in order")->delimiter(',');
    play->add_option("--set", run.settings, "Set a variable before the start: '$name=VALUE'");

    // Returns from main by itself on a bad command line or a help request. The variables bound
    // above are filled in here, so they must not be read earlier.
    CLI11_PARSE(cli, argc, argv);
    if (compile->parsed()) return tool::Compile(sources, output);
    return tool::Run(run);
}
