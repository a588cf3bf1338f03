// marivane-packer: builds a content storage folder from content source folders.
//   marivane-packer SOURCE... --output DIR [--base-url URL]
#include <CLI/CLI.hpp>

#include <iostream>

#include "Packer.h"

int main(int argc, char** argv) {
    CLI::App cli{"Packs content source folders into asset packages, a manifest and boot files"};
    packer::PackOptions options;
    cli.add_option("sources", options.sources, "Content source folders; the first holds content.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("-o,--output", options.output, "The content storage folder to write")->required();
    cli.add_option("--base-url", options.baseUrl,
                   "The storage's address (default: the output folder as file://)");
    // CLI11_PARSE returns from main by itself, with the library's exit code, on bad arguments or a
    // help request, so Pack below runs only with existing source folders and an output given.
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    if (!packer::Pack(options, error)) {
        // The reason goes to the error stream, and the exit code of 1 tells a calling script.
        std::cerr << "marivane-packer: " << error << "\n";
        return 1;
    }
    return 0;
}
