#!/usr/bin/env python3
"""The layer check on small trees of its own: what it refuses, and what it lets pass."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_layers  # noqa: E402

TABLE = """\
# Architecture

## Layers

| folder | target | what | depends on |
|---|---|---|---|
| `core/` | `pim_core` | the app manager | the standard library |
| `web/` | `pim_web` | the client | `pim_core` |
| `engagement/` | `pim_engagement` | trophies | `pim_core`, `pim_web` |
| `tests/support/` | `pim_test_support` | fixtures | `pim_core` |
| `tests/` | `<folder>_tests` | suites | `pim_test_support` |

## Next
"""

# A clean tree: every dependency of the table used, every use allowed.
FILES = {
    "core/PimApp.h": """\
        #pragma once
        class PimApp {
        public:
            static PimApp* Instance();
            static bool IsDebug();
            static void ShowTrophies();
            void Report();
        };
        """,
    "core/PimApp.cpp": """\
        #include "core/PimApp.h"
        bool PimApp::IsDebug() { return true; }
        """,
    "web/Client.cpp": """\
        #include "core/PimApp.h"
        // PimApp::ShowTrophies() in a comment is no call.
        const char* NAME = "PimApp::ShowTrophies()";
        void Send() {
            if (PimApp::IsDebug()) return;
        }
        """,
    "engagement/PimAppTrophies.cpp": """\
        #include "web/Client.h"
        #include "core/PimApp.h"
        void PimApp::ShowTrophies() {
            if (IsDebug()) return;
        }
        """,
    "web/Client.h": "#pragma once\n",
    "tests/support/Fixture.h": '#include "core/PimApp.h"\n',
    "tests/web/ClientTest.cpp": '#include "support/Fixture.h"\n#include "web/Client.h"\n',
}


def findings(extra):
    """The check's findings on the clean tree with `extra` files added or replaced."""
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "ARCHITECTURE.md").write_text(TABLE)
        for path, text in {**FILES, **extra}.items():
            (Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
            (Path(root) / path).write_text(textwrap.dedent(text))
        return check_layers.check(root)[0]


class LayerCheck(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        self.assertEqual(findings({}), [])

    def test_an_upward_use_of_an_operation_is_refused_with_its_file_and_line(self):
        upward = "pim_web may not depend on pim_engagement"
        cases = {
            "qualified": ("void Send() {\n    PimApp::ShowTrophies();\n}\n", 3),
            "pointer to member": ("auto operation = &PimApp::ShowTrophies;\n", 2),
            "through Instance()": ("void Send() {\n    auto* app = PimApp::Instance();\n    app->ShowTrophies();\n}\n", 4),
            "on a reference": ("void Send(PimApp& app) {\n    app.ShowTrophies();\n}\n", 3),
            "unqualified in a member defined below": ("void PimApp::Report() {\n    ShowTrophies();\n}\n", 3),
        }
        for name, (body, line) in cases.items():
            with self.subTest(name):
                self.assertEqual(
                    findings({"web/Send.cpp": '#include "core/PimApp.h"\n' + body}),
                    [f"web/Send.cpp:{line}: PimApp::ShowTrophies is defined in pim_engagement: {upward}"],
                )

    def test_a_test_is_held_to_the_folder_it_mirrors(self):
        test = '#include "core/PimApp.h"\nvoid Case() { PimApp::ShowTrophies(); }\n'
        self.assertEqual(
            findings({"tests/web/SendTest.cpp": test}),
            [
                "tests/web/SendTest.cpp:2: PimApp::ShowTrophies is defined in pim_engagement: "
                "the tests of pim_web may not depend on pim_engagement"
            ],
        )
        self.assertEqual(findings({"tests/engagement/TrophiesTest.cpp": test}), [])

    def test_an_include_the_table_does_not_allow_is_refused(self):
        self.assertEqual(
            findings({"core/Bad.cpp": '#include "web/Client.h"\n'}),
            ['core/Bad.cpp:1: #include "web/Client.h": pim_core may not depend on pim_web'],
        )

    def test_a_dependency_nothing_uses_is_a_finding(self):
        # engagement's only use of web goes; the table still names it.
        self.assertEqual(
            findings({"engagement/PimAppTrophies.cpp": FILES["engagement/PimAppTrophies.cpp"].split("\n", 1)[1]}),
            ["layer table: pim_engagement depends on pim_web, which none of its files uses"],
        )

    def test_a_call_of_an_operation_counts_as_a_use_of_its_row(self):
        trophies = FILES["engagement/PimAppTrophies.cpp"].replace('        #include "web/Client.h"\n', "")
        web_call = '        #include "core/PimApp.h"\n        void Start() {\n            PimApp::Instance()->Report();\n        }\n'
        self.assertEqual(
            findings({"engagement/PimAppTrophies.cpp": trophies, "engagement/Start.cpp": web_call,
                      "web/Report.cpp": '#include "core/PimApp.h"\nvoid PimApp::Report() {}\n'}),
            [],
        )


if __name__ == "__main__":
    unittest.main()
