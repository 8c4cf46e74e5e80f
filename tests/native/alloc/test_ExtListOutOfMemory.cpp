// The extension list when memory runs out part way: a list cut short is
// never stored in place of the whole one, and the caller is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "FailingAlloc.h"
#include "MemRegistry.h"

namespace {

const char Stored[] = "old.stored";
const char Whole[] = "aa.bb.cc.dd.ee.ff.gg.hh.ii.jj.kk.ll";

class ExtListOutOfMemory : public ::testing::Test {
 protected:
  TMemRegistryStore Store;
  TRegistryFactory SavedFactory;
  TExtData List;

  void SetUp() override {
    SavedFactory = RegistryFactory;
    RegistryFactory = Store.Factory();
    for (const char* E : {"ll", "kk", "jj", "ii", "hh", "gg", "ff", "ee", "dd", "cc", "bb", "aa"})
      List.AddExt(E);
  }
  void TearDown() override { RegistryFactory = SavedFactory; }

  std::string StoredList() {
    TRegValue V;
    std::string S;
    if (!Store.Get(RegRootCurrentUser, ProgRegKey, "ExtDataStr", V)) return "<none>";
    RegValueToString(V, S);
    return S;
  }
};

TEST_F(ExtListOutOfMemory, TheListIsWholeOrNoneAndTheResultSaysWhich) {
  std::string S;
  ASSERT_TRUE(List.GetExtList(false, S));
  ASSERT_EQ(S, Whole);
  int Failed = 0;
  for (long N = 1;; ++N) {
    S = "x";
    bool Ok, Fired;
    {
      TFailingAlloc Fail(N);
      Ok = List.GetExtList(false, S);
      Fired = Fail.Fired();
    }
    if (!Fired) break;
    // The sort does without its spare buffer when it gets none.
    if (Ok) {
      EXPECT_EQ(S, Whole) << "allocation " << N;
      continue;
    }
    ++Failed;
    EXPECT_EQ(S, "") << "allocation " << N;
  }
  EXPECT_TRUE(List.GetExtList(false, S));
  EXPECT_EQ(S, Whole);
  EXPECT_GE(Failed, 4);  // the names gathered and the joined text were at stake
}

// Each allocation of the save fails in turn: the stored list is then the old
// one or the whole new one, never a part, and success is told only for the
// whole.
TEST_F(ExtListOutOfMemory, ASaveThatRanOutNeverStoresAListCutShort) {
  int Refused = 0;
  for (long N = 1;; ++N) {
    Store.SetString(RegRootCurrentUser, ProgRegKey, "ExtDataStr", Stored);
    List.Modified = true;
    bool Ok, Fired;
    {
      TFailingAlloc Fail(N);
      Ok = List.SaveToRegistry();
      Fired = Fail.Fired();
    }
    const std::string Now = StoredList();
    if (!Fired) {
      EXPECT_TRUE(Ok);
      EXPECT_EQ(Now, Whole);
      EXPECT_FALSE(List.Modified);
      break;
    }
    if (Ok) {
      EXPECT_EQ(Now, Whole) << "allocation " << N;
      continue;
    }
    ++Refused;
    EXPECT_TRUE(Now == Stored || Now == Whole) << "allocation " << N << ": " << Now;
    EXPECT_TRUE(List.Modified) << "allocation " << N;
  }
  EXPECT_GE(Refused, 4);
}

}  // namespace
