<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Gleanwell</name>
    <message>
        <source>无法删除 </source>
        <translation>Cannot delete </translation>
    </message>
    <message>
        <source>无法写入 </source>
        <translation>Cannot write </translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示
</source>
        <translation>Notice
</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>错误
</source>
        <translation>Error
</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>字段名称：</source>
        <translation>Field name:</translation>
    </message>
    <message>
        <source>数值设定：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>使用变量：</source>
        <translation>Use variable:</translation>
    </message>
    <message>
        <source>请填写字段名称。</source>
        <translation>Please fill in the field name.</translation>
    </message>
    <message>
        <source>没有找到使用说明（%1）。</source>
        <translation>The manual was not found (%1).</translation>
    </message>
    <message>
        <source>从模板新建</source>
        <translation>New from preset</translation>
    </message>
    <message>
        <source>模板：</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>网站地址：</source>
        <translation>Site address:</translation>
    </message>
    <message>
        <source>网站名称：</source>
        <translation>Site name:</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>请填写网站地址</source>
        <translation>Please fill in the site address</translation>
    </message>
    <message>
        <source>请填写网站名称</source>
        <translation>Please fill in the site name</translation>
    </message>
    <message>
        <source>主目录的 forums 文件夹里没有模板。</source>
        <translation>The home&apos;s forums folder holds no presets.</translation>
    </message>
    <message>
        <source>不能从模板新建：%1</source>
        <translation>Cannot create from the preset: %1</translation>
    </message>
    <message>
        <source> 没有安装，无法启动。</source>
        <translation> is not installed and cannot be started.</translation>
    </message>
    <message>
        <source>找不到程序 </source>
        <translation>Program not found: </translation>
    </message>
    <message>
        <source>无法启动 </source>
        <translation>Cannot start </translation>
    </message>
    <message>
        <source>%1 无法建立它的实例通道（%2）。</source>
        <translation>%1 cannot open its instance channel (%2).</translation>
    </message>
    <message>
        <source>快享行动      快速分享你的成果与资源</source>
        <translation>Quick Share      share your work and resources quickly</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密    码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>这是需要输入的验证码</source>
        <translation>The verification code to type</translation>
    </message>
    <message>
        <source>点击刷新</source>
        <translation>Click to refresh</translation>
    </message>
    <message>
        <source>验证码：</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>保存密码</source>
        <translation>Save password</translation>
    </message>
    <message>
        <source>选中可将密码保存至本地</source>
        <translation>Check to keep the password on this computer</translation>
    </message>
    <message>
        <source>注册新用户</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>标题（名称）：</source>
        <translation>Title (name):</translation>
    </message>
    <message>
        <source>程序版本：</source>
        <translation>Program version:</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>Summary:</translation>
    </message>
    <message>
        <source>输入该规则或插件的简要说明</source>
        <translation>A short description of the rule or plugin</translation>
    </message>
    <message>
        <source>文件说明（选填）：</source>
        <translation>File notes (optional):</translation>
    </message>
    <message>
        <source>采集规则</source>
        <translation>Collection rule</translation>
    </message>
    <message>
        <source>支持插件</source>
        <translation>Site plugin</translation>
    </message>
    <message>
        <source>发布分类：</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>重新登录</source>
        <translation>Log in again</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>快享论坛的地址未设置：SysConfig.ini 中 [QuickShare] ServerURL</source>
        <translation>The Quick Share forum&apos;s address is not set: [QuickShare] ServerURL in SysConfig.ini</translation>
    </message>
    <message>
        <source>无法取得</source>
        <translation>Cannot get</translation>
    </message>
    <message>
        <source>登录失败，请确认您填写的信息是否正确。</source>
        <translation>Login failed; please check what you filled in.</translation>
    </message>
    <message>
        <source>登录成功，您可以发布您的成果了：）</source>
        <translation>Logged in: you can share your work now :)</translation>
    </message>
    <message>
        <source>正在发布...</source>
        <translation>Publishing...</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>用户列表</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>选中登录</source>
        <translation>Log in selected</translation>
    </message>
    <message>
        <source>用户信息</source>
        <translation>User</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>所属网站：</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>保存用户</source>
        <translation>Save user</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>自定义信息</source>
        <translation>Custom values</translation>
    </message>
    <message>
        <source>信息标志</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>信息值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>信息标志：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>信息取值：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>添加信息</source>
        <translation>Add value</translation>
    </message>
    <message>
        <source>加入列表</source>
        <translation>Add to list</translation>
    </message>
    <message>
        <source>保存信息</source>
        <translation>Save values</translation>
    </message>
    <message>
        <source>删除信息</source>
        <translation>Delete value</translation>
    </message>
    <message>
        <source>请填写完整的用户信息</source>
        <translation>Please fill in the whole user</translation>
    </message>
    <message>
        <source>用户信息保存出错，请重试</source>
        <translation>The user could not be saved; please try again</translation>
    </message>
    <message>
        <source>请先选中一个已保存的用户</source>
        <translation>Please select a saved user first</translation>
    </message>
    <message>
        <source>已保存 %1 条自定义信息</source>
        <translation>%1 custom values saved</translation>
    </message>
    <message>
        <source>版块列表获取</source>
        <translation>Fetching the boards</translation>
    </message>
    <message>
        <source>版块连接关键字：</source>
        <translation>Board link keyword:</translation>
    </message>
    <message>
        <source>版块列表所在地址：</source>
        <translation>Board list address:</translation>
    </message>
    <message>
        <source>版块ID起始字符：</source>
        <translation>Board ID starts after:</translation>
    </message>
    <message>
        <source>版块ID结束字符：</source>
        <translation>Board ID ends before:</translation>
    </message>
    <message>
        <source>选择一个用户名登录测试：</source>
        <translation>Log in as this user to test:</translation>
    </message>
    <message>
        <source>获取版块信息</source>
        <translation>Get boards</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>保存列表</source>
        <translation>Save list</translation>
    </message>
    <message>
        <source>修改已有版块</source>
        <translation>Change board</translation>
    </message>
    <message>
        <source>增加版块</source>
        <translation>Add board</translation>
    </message>
    <message>
        <source>版块名称：</source>
        <translation>Board name:</translation>
    </message>
    <message>
        <source>版块ID    ：</source>
        <translation>Board ID:</translation>
    </message>
    <message>
        <source>确定修改</source>
        <translation>Apply change</translation>
    </message>
    <message>
        <source>正在登录选中用户。。。</source>
        <translation>Logging in the selected user...</translation>
    </message>
    <message>
        <source>没有取得版块：</source>
        <translation>No boards found: </translation>
    </message>
    <message>
        <source>没有选中需要保存的版块。</source>
        <translation>No board is selected to save.</translation>
    </message>
    <message>
        <source>网站版块信息保存成功</source>
        <translation>The site&apos;s boards were saved</translation>
    </message>
    <message>
        <source>版块信息保存出错，请重试</source>
        <translation>The boards could not be saved; please try again</translation>
    </message>
    <message>
        <source>网站管理</source>
        <translation>Site Manager</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>标志设置</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>登录信息设置</source>
        <translation>Login fields</translation>
    </message>
    <message>
        <source>版块信息设置</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>发帖信息设置</source>
        <translation>Post fields</translation>
    </message>
    <message>
        <source>回帖信息设置</source>
        <translation>Reply fields</translation>
    </message>
    <message>
        <source>网站信息</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>元素收集</source>
        <translation>Collect fields</translation>
    </message>
    <message>
        <source>信息预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>登录成功标志（每行一个）</source>
        <translation>Login succeeded when the page shows (one per line)</translation>
    </message>
    <message>
        <source>发布成功标志（每行一个）</source>
        <translation>Post succeeded when the page shows (one per line)</translation>
    </message>
    <message>
        <source>保存标志</source>
        <translation>Save markers</translation>
    </message>
    <message>
        <source>页面</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>登录状态</source>
        <translation>Login state</translation>
    </message>
    <message>
        <source>常数值</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>提交时使用这里填写的值。</source>
        <translation>Submits the value filled in here.</translation>
    </message>
    <message>
        <source>使用默认值</source>
        <translation>Page&apos;s value</translation>
    </message>
    <message>
        <source>提交时使用页面中这个字段的值（如校验码）。</source>
        <translation>Submits the page&apos;s own value of this field (such as a check code).</translation>
    </message>
    <message>
        <source>提交时使用发帖账号的用户名。</source>
        <translation>Submits the posting account&apos;s user name.</translation>
    </message>
    <message>
        <source>提交时使用发帖账号的密码。</source>
        <translation>Submits the posting account&apos;s password.</translation>
    </message>
    <message>
        <source>内容标题</source>
        <translation>Article title</translation>
    </message>
    <message>
        <source>提交时使用文章的标题。</source>
        <translation>Submits the article&apos;s title.</translation>
    </message>
    <message>
        <source>内容信息</source>
        <translation>Article body</translation>
    </message>
    <message>
        <source>提交时使用文章的正文。</source>
        <translation>Submits the article&apos;s body.</translation>
    </message>
    <message>
        <source>版块ID</source>
        <translation>Board ID</translation>
    </message>
    <message>
        <source>提交时使用发帖版块的ID。</source>
        <translation>Submits the ID of the board posted to.</translation>
    </message>
    <message>
        <source>主题ID</source>
        <translation>Thread ID</translation>
    </message>
    <message>
        <source>提交时使用回复主题的ID。</source>
        <translation>Submits the ID of the thread replied to.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Default value</translation>
    </message>
    <message>
        <source>变量</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>当前值</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>获取登录页面</source>
        <translation>Get login page</translation>
    </message>
    <message>
        <source>登录用户：</source>
        <translation>Log in as:</translation>
    </message>
    <message>
        <source>请选择一个版块进行测试：</source>
        <translation>Choose a board to test with:</translation>
    </message>
    <message>
        <source>获取</source>
        <translation>Get</translation>
    </message>
    <message>
        <source>请输入回帖连接进行测试：</source>
        <translation>Reply address to test with:</translation>
    </message>
    <message>
        <source>开始测试</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>元素设置</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>元素：</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>说明：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>修改元素</source>
        <translation>Change field</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>删除元素</source>
        <translation>Delete field</translation>
    </message>
    <message>
        <source>保存元素</source>
        <translation>Save field</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>查看已有信息</source>
        <translation>Show known fields</translation>
    </message>
    <message>
        <source>自定义：</source>
        <translation>Custom:</translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>请先在“网站管理”中选中或保存一个网站。</source>
        <translation>Select or save a site in Sites first.</translation>
    </message>
    <message>
        <source>请输入回帖链接</source>
        <translation>Please enter the reply address</translation>
    </message>
    <message>
        <source>正在获取页面。。。</source>
        <translation>Fetching the page...</translation>
    </message>
    <message>
        <source>没有取得页面：</source>
        <translation>Page not fetched: </translation>
    </message>
    <message>
        <source>没有选中需要保存的元素。</source>
        <translation>No field is selected to save.</translation>
    </message>
    <message>
        <source>网站登录元素信息保存成功</source>
        <translation>The site&apos;s login fields were saved</translation>
    </message>
    <message>
        <source>元素信息保存成功</source>
        <translation>The fields were saved</translation>
    </message>
    <message>
        <source>登录信息保存出错，请重试</source>
        <translation>The login fields could not be saved; please try again</translation>
    </message>
    <message>
        <source>元素信息保存出错，请重试</source>
        <translation>The fields could not be saved; please try again</translation>
    </message>
    <message>
        <source>添加字段</source>
        <translation>Add field</translation>
    </message>
    <message>
        <source>增加字段</source>
        <translation>New field</translation>
    </message>
    <message>
        <source>网站列表</source>
        <translation>Sites</translation>
    </message>
    <message>
        <source>网站名称</source>
        <translation>Site name</translation>
    </message>
    <message>
        <source>有效性</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>用主目录中的论坛模板（Discuz! X3.5、PhpWind 9、WordPress、Discourse 等）新建一个站点</source>
        <translation>Make a site from a forum preset of the home (Discuz! X3.5, PhpWind 9, WordPress, Discourse …)</translation>
    </message>
    <message>
        <source>标识信息</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>网站地址</source>
        <translation>Site address</translation>
    </message>
    <message>
        <source>首页链接</source>
        <translation>Index page</translation>
    </message>
    <message>
        <source>登录链接</source>
        <translation>Login page</translation>
    </message>
    <message>
        <source>发帖链接</source>
        <translation>Posting page</translation>
    </message>
    <message>
        <source>回帖链接</source>
        <translation>Reply page</translation>
    </message>
    <message>
        <source>注销链接</source>
        <translation>Logout page</translation>
    </message>
    <message>
        <source>注册链接</source>
        <translation>Register page</translation>
    </message>
    <message>
        <source>编码选项</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>自动识别</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>发帖提交方式</source>
        <translation>Posting method</translation>
    </message>
    <message>
        <source>论坛发帖表单</source>
        <translation>Forum posting form</translation>
    </message>
    <message>
        <source>WordPress 与 Discourse 通过接口发布：帐号的密码填应用密码或 API 密钥，发帖链接是接口地址模板（{route}）</source>
        <translation>WordPress and Discourse post through their API: an account&apos;s password is an application password or API key, the posting page is the API address template ({route})</translation>
    </message>
    <message>
        <source>发布方式</source>
        <translation>Publishing</translation>
    </message>
    <message>
        <source>直接发布</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>草稿</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>待审核</source>
        <translation>Pending review</translation>
    </message>
    <message>
        <source>文章状态</source>
        <translation>Post status</translation>
    </message>
    <message>
        <source>正文图片上传到目标站</source>
        <translation>Upload the body&apos;s pictures to the site</translation>
    </message>
    <message>
        <source>设为当前站点</source>
        <translation>Make current</translation>
    </message>
    <message>
        <source>站点说明</source>
        <translation>Site notes</translation>
    </message>
    <message>
        <source>代理设置：</source>
        <translation>Proxy:</translation>
    </message>
    <message>
        <source>代理服务器地址：</source>
        <translation>Proxy server:</translation>
    </message>
    <message>
        <source>代理端口：</source>
        <translation>Proxy port:</translation>
    </message>
    <message>
        <source>用户：</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>加入快享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>添加新站</source>
        <translation>New site</translation>
    </message>
    <message>
        <source>修改选中</source>
        <translation>Change selected</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>启用中</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>站点“%1”已从模板新建</source>
        <translation>Site “%1” was made from the preset</translation>
    </message>
    <message>
        <source>
采集器现在发布到“%1”，“%2”不再使用。</source>
        <translation>
The collector now posts to “%1”; “%2” is no longer used.</translation>
    </message>
    <message>
        <source>本操作将删除选中论坛的所有信息，包括用户及所有自定义变量，是否真的要删除？</source>
        <translation>This deletes everything of the selected forum, its users and custom values included. Delete it?</translation>
    </message>
    <message>
        <source>删除出现错误，请重试</source>
        <translation>Deleting failed; please try again</translation>
    </message>
    <message>
        <source>升级信息</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>点击开始升级按钮升级至本程序最新版本。

本程序只用于正式版本的升级功能，如果使用的是测试版本，请不要使用
本程序升级！
当前版本：</source>
        <translation>Press Update to update to the newest release of this program.

This updater is for released versions only: if you use a test version, do not update with it!
This version: </translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>当前进度：</source>
        <translation>This file:</translation>
    </message>
    <message>
        <source>总体进度：</source>
        <translation>Overall:</translation>
    </message>
    <message>
        <source>已下载：</source>
        <translation>Downloaded:</translation>
    </message>
    <message>
        <source>；总共：</source>
        <translation>; total:</translation>
    </message>
    <message>
        <source>当前文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>正在读取升级信息……</source>
        <translation>Reading the update information…</translation>
    </message>
    <message>
        <source>无法读取升级信息：</source>
        <translation>Cannot read the update information: </translation>
    </message>
    <message>
        <source>ＧＷ当前已是最新版本</source>
        <translation>GW is up to date</translation>
    </message>
    <message>
        <source>服务器上的版本 </source>
        <translation>The version on the server, </translation>
    </message>
    <message>
        <source> 比当前版本 </source>
        <translation>, is older than this version, </translation>
    </message>
    <message>
        <source> 旧，没有升级。</source>
        <translation>: nothing was updated.</translation>
    </message>
    <message>
        <source>升级失败：</source>
        <translation>Update failed: </translation>
    </message>
    <message>
        <source>ＧＷ版本升级完成</source>
        <translation>GW was updated</translation>
    </message>
    <message>
        <source>GW 升级程序</source>
        <translation>GW Updater</translation>
    </message>
    <message>
        <source>返回列表</source>
        <translation>Back to the list</translation>
    </message>
    <message>
        <source>当前站点：</source>
        <translation>Current site:</translation>
    </message>
    <message>
        <source>版块列表：</source>
        <translation>Boards:</translation>
    </message>
    <message>
        <source>规则重定向</source>
        <translation>Redirect the rule</translation>
    </message>
    <message>
        <source>发布站点列表</source>
        <translation>Sites to post to</translation>
    </message>
    <message>
        <source>已有版块列表</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>打开采集窗口前选中这里可以选择需要提交的目的论坛和版块而忽略规则中设定的目标论坛和版块</source>
        <translation>Check this before opening a collection window to choose the forum and board posted to, in place of the rule&apos;s own</translation>
    </message>
    <message>
        <source>刷新列表</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>定时采集的时间没有保存：</source>
        <translation>The schedule was not saved: </translation>
    </message>
    <message>
        <source>请选中需要采集的规则</source>
        <translation>Please select the rules to collect</translation>
    </message>
    <message>
        <source>新建分类</source>
        <translation>New category</translation>
    </message>
    <message>
        <source>修改分类</source>
        <translation>Rename category</translation>
    </message>
    <message>
        <source>删除分类</source>
        <translation>Delete category</translation>
    </message>
    <message>
        <source>新建规则</source>
        <translation>New rule</translation>
    </message>
    <message>
        <source>修改规则</source>
        <translation>Edit rule</translation>
    </message>
    <message>
        <source>复制规则</source>
        <translation>Copy rule</translation>
    </message>
    <message>
        <source>导出规则</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>资源面板</source>
        <translation>Resources</translation>
    </message>
    <message>
        <source>转贴工具</source>
        <translation>Reposting</translation>
    </message>
    <message>
        <source>重新发布</source>
        <translation>Post again</translation>
    </message>
    <message>
        <source>重新发布已采集到的内容</source>
        <translation>Post what was collected again</translation>
    </message>
    <message>
        <source>本功能暂未开放！</source>
        <translation>This is not available yet!</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>返回资源面板</source>
        <translation>Back to the resources</translation>
    </message>
    <message>
        <source>工具面板</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&lt;h2&gt;GW论坛数据采集器&lt;/h2&gt;&lt;p&gt;双击左边规则树中的一条规则开始采集。&lt;/p&gt;</source>
        <translation>&lt;h2&gt;GW Forum Collector&lt;/h2&gt;&lt;p&gt;Double-click a rule in the tree on the left to start collecting.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>关于 </source>
        <translation>About </translation>
    </message>
    <message>
        <source>GW论坛数据采集器</source>
        <translation>GW Forum Collector</translation>
    </message>
    <message>
        <source>附件扩展链接规则</source>
        <translation>Attachment link rules</translation>
    </message>
    <message>
        <source>附件类型包含（如果需要下载附件，这里的设置将决定哪些文件类型是需要下载的）</source>
        <translation>Attachment types to download (these decide which file types are downloaded)</translation>
    </message>
    <message>
        <source>本地选项</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>保存至：</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>上传选项</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>FTP端口：</source>
        <translation>FTP port:</translation>
    </message>
    <message>
        <source>FTP地址：</source>
        <translation>FTP address:</translation>
    </message>
    <message>
        <source>保存目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>对应URL：</source>
        <translation>Its address:</translation>
    </message>
    <message>
        <source>附件类型已经填写，但没有附件扩展链接规则，也没有选中要下载的正文媒体：这样不会有任何附件被下载。请填写附件扩展链接规则，或在上面选中图片等媒体类型。</source>
        <translation>Attachment types are set, but there is no attachment link rule and no body media is chosen to download: no attachment will be downloaded. Fill in an attachment link rule, or choose media types such as pictures above.</translation>
    </message>
    <message>
        <source>保存至</source>
        <translation>Save to</translation>
    </message>
    <message>
        <source>规则名称：</source>
        <translation>Rule name:</translation>
    </message>
    <message>
        <source>站点名称或规则名称，不可重复</source>
        <translation>The site&apos;s or rule&apos;s name; unique</translation>
    </message>
    <message>
        <source>列表页URL：</source>
        <translation>List page URL:</translation>
    </message>
    <message>
        <source>目的版块：</source>
        <translation>Board:</translation>
    </message>
    <message>
        <source>目的论坛：</source>
        <translation>Forum:</translation>
    </message>
    <message>
        <source>编码选项：</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>所属分类：</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>站点备注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>开启采集变原创功能。</source>
        <translation>Make the article read as original.</translation>
    </message>
    <message>
        <source>源站点登录</source>
        <translation>Source site login</translation>
    </message>
    <message>
        <source>自动使用浏览器 Cookies</source>
        <translation>Use the browser&apos;s cookies</translation>
    </message>
    <message>
        <source>不用下面的登录信息：用 Firefox 为这个网站保存的 Cookies（先在 Firefox 里登录这个网站）</source>
        <translation>Not the login below: the cookies Firefox keeps for this site (log in to it in Firefox first)</translation>
    </message>
    <message>
        <source>登录页面：</source>
        <translation>Login page:</translation>
    </message>
    <message>
        <source>自动分析</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>提交地址：</source>
        <translation>Submit to:</translation>
    </message>
    <message>
        <source>登录时使用这里填写的值。</source>
        <translation>Logs in with the value filled in here.</translation>
    </message>
    <message>
        <source>登录时使用登录页中这个字段的值（如校验码）。</source>
        <translation>Logs in with the login page&apos;s own value of this field (such as a check code).</translation>
    </message>
    <message>
        <source>请填写登录地址！</source>
        <translation>Please fill in the login address!</translation>
    </message>
    <message>
        <source>登录页面无法取得：</source>
        <translation>The login page could not be fetched: </translation>
    </message>
    <message>
        <source>登录信息测试</source>
        <translation>Login test</translation>
    </message>
    <message>
        <source>以下内容为本次登录返回信息</source>
        <translation>What this login answered</translation>
    </message>
    <message>
        <source>返回源代码</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Headers信息</source>
        <translation>Headers</translation>
    </message>
    <message>
        <source>Cookies信息</source>
        <translation>Cookies</translation>
    </message>
    <message>
        <source>自动提取内容标题</source>
        <translation>Title from the list</translation>
    </message>
    <message>
        <source>选中：用列表页上的链接文字作标题，不在文章页里找标题</source>
        <translation>Checked: the link&apos;s text on the list page is the title; no title is looked for on the article page</translation>
    </message>
    <message>
        <source>对标题使用脚本后处理</source>
        <translation>Post-process the title by script</translation>
    </message>
    <message>
        <source>标题取出后交给本规则的脚本扩展再处理一遍</source>
        <translation>The title, once taken, goes through this rule&apos;s script extensions again</translation>
    </message>
    <message>
        <source>自动提取正文</source>
        <translation>Find the body automatically</translation>
    </message>
    <message>
        <source>不用正文标记，按页面结构找出正文（和标题，除非取列表标题）</source>
        <translation>No body markers: the body (and the title, unless taken from the list) is found by the page&apos;s structure</translation>
    </message>
    <message>
        <source>相似文章不发</source>
        <translation>Skip similar articles</translation>
    </message>
    <message>
        <source>近期已发到同一论坛的文章（别的网站转载、稍有改动）不再发布</source>
        <translation>Articles already posted to the same forum lately (reposted by other sites, slightly changed) are not posted again</translation>
    </message>
    <message>
        <source>同义词替换</source>
        <translation>Replace synonyms</translation>
    </message>
    <message>
        <source>按同义词表替换标题和正文里的词语（如 的→地），使转帖与原文不完全相同</source>
        <translation>Replace words of the title and body from the synonym table, so a repost is not the same as the original</translation>
    </message>
    <message>
        <source>同义词表…</source>
        <translation>Synonyms…</translation>
    </message>
    <message>
        <source>不渲染</source>
        <translation>No rendering</translation>
    </message>
    <message>
        <source>渲染列表页</source>
        <translation>Render list pages</translation>
    </message>
    <message>
        <source>渲染文章页</source>
        <translation>Render article pages</translation>
    </message>
    <message>
        <source>渲染列表页和文章页</source>
        <translation>Render list and article pages</translation>
    </message>
    <message>
        <source>页面由脚本填充内容时，用无界面的 chromium 打开，取脚本运行后的页面</source>
        <translation>When scripts fill the page, open it in a headless chromium and take the page after its scripts ran</translation>
    </message>
    <message>
        <source>留空：等页面和请求都停下</source>
        <translation>Empty: wait until the page and its requests have stopped</translation>
    </message>
    <message>
        <source>CSS 选择器：页面上出现这个元素就算渲染完成</source>
        <translation>A CSS selector: rendering is done once such an element is on the page</translation>
    </message>
    <message>
        <source>等待元素：</source>
        <translation>Wait for:</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>超时：</source>
        <translation>Timeout:</translation>
    </message>
    <message>
        <source>浏览器渲染：</source>
        <translation>Browser rendering:</translation>
    </message>
    <message>
        <source>标题起始字符串</source>
        <translation>Title starts after</translation>
    </message>
    <message>
        <source>标题结束字符串</source>
        <translation>Title ends before</translation>
    </message>
    <message>
        <source>正文开始代码</source>
        <translation>Body starts after</translation>
    </message>
    <message>
        <source>正文结束代码：</source>
        <translation>Body ends before:</translation>
    </message>
    <message>
        <source>页面源代码里紧挨着要取内容的一段文字，取两个标记之间的内容；字母不分大小写。
{*} 代表任意一段文字，如 &lt;div class=&quot;{*}&quot;&gt;；以 css: 或 xpath: 开头则是选择器。</source>
        <translation>Text of the page&apos;s source right beside the content to take; what lies between the two markers is taken; letter case does not matter.
{*} stands for any text, as in &lt;div class=&quot;{*}&quot;&gt;; css: or xpath: at the start makes it a selector.</translation>
    </message>
    <message>
        <source>UBB编码</source>
        <translation>UBB code</translation>
    </message>
    <message>
        <source>HTML编码</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>UBB类型：</source>
        <translation>UBB kind:</translation>
    </message>
    <message>
        <source>对正文使用脚本后处理</source>
        <translation>Post-process the body by script</translation>
    </message>
    <message>
        <source>发帖格式</source>
        <translation>Post format</translation>
    </message>
    <message>
        <source>正文内容多次匹配</source>
        <translation>Take every body match</translation>
    </message>
    <message>
        <source>页面上每一处正文开始与结束代码之间的内容都取出，连成一篇</source>
        <translation>Every piece between a body start and end marker on the page is taken and joined into one article</translation>
    </message>
    <message>
        <source>多次匹配时放在各段内容之间的文字（可以是 HTML，如 &lt;br&gt;）</source>
        <translation>The text put between the pieces when several match (HTML too, such as &lt;br&gt;)</translation>
    </message>
    <message>
        <source>内容连接符号：</source>
        <translation>Joined by:</translation>
    </message>
    <message>
        <source>文章只有一页。</source>
        <translation>The article has one page.</translation>
    </message>
    <message>
        <source>没有分页</source>
        <translation>No pages</translation>
    </message>
    <message>
        <source>“下一页”URL开始代码：</source>
        <translation>“Next page” URL starts after:</translation>
    </message>
    <message>
        <source>“下一页”URL结束代码：</source>
        <translation>“Next page” URL ends before:</translation>
    </message>
    <message>
        <source>从源代码中获取下一页的URL</source>
        <translation>The next page&apos;s URL from the source</translation>
    </message>
    <message>
        <source>基础连接设定：</source>
        <translation>Base address:</translation>
    </message>
    <message>
        <source>URL字符串：</source>
        <translation>URL text:</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>{page}范围：</source>
        <translation>{page} range:</translation>
    </message>
    <message>
        <source>批量指定分页URL代码</source>
        <translation>Page URLs by pattern</translation>
    </message>
    <message>
        <source>规则复制</source>
        <translation>Copy rule</translation>
    </message>
    <message>
        <source>源规则名称：</source>
        <translation>Source rule&apos;s name:</translation>
    </message>
    <message>
        <source>新规则名称：</source>
        <translation>New rule&apos;s name:</translation>
    </message>
    <message>
        <source>规则名称不能为空，请修改新规则名称</source>
        <translation>The rule&apos;s name cannot be empty; please change the new rule&apos;s name</translation>
    </message>
    <message>
        <source>规则名称冲突，请修改新规则名称</source>
        <translation>That rule name is taken; please change the new rule&apos;s name</translation>
    </message>
    <message>
        <source>内容过滤选项</source>
        <translation>Content filters</translation>
    </message>
    <message>
        <source>特定媒体本地化</source>
        <translation>Keep these media locally</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>替换元素</source>
        <translation>Replacements</translation>
    </message>
    <message>
        <source>插入元素</source>
        <translation>Insertions</translation>
    </message>
    <message>
        <source>过滤元素</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>引用元素</source>
        <translation>References</translation>
    </message>
    <message>
        <source>元素名称：</source>
        <translation>Element name:</translation>
    </message>
    <message>
        <source>元素前缀：</source>
        <translation>Element prefix:</translation>
    </message>
    <message>
        <source>作用于标题</source>
        <translation>On the title</translation>
    </message>
    <message>
        <source>作用于正文</source>
        <translation>On the body</translation>
    </message>
    <message>
        <source>引用目标：</source>
        <translation>Refers to:</translation>
    </message>
    <message>
        <source>元素起始字符串：</source>
        <translation>Element starts after:</translation>
    </message>
    <message>
        <source>元素结束字符串：</source>
        <translation>Element ends before:</translation>
    </message>
    <message>
        <source>选中后将使用元素起始字符串中的信息作为本元素内容。</source>
        <translation>Checked: the element&apos;s start text is the element&apos;s content.</translation>
    </message>
    <message>
        <source>UBB转换</source>
        <translation>UBB conversion</translation>
    </message>
    <message>
        <source>作用范围：</source>
        <translation>Applies to:</translation>
    </message>
    <message>
        <source>固定字符串替换</source>
        <translation>Replace fixed text</translation>
    </message>
    <message>
        <source>动态内容替换</source>
        <translation>Replace by content</translation>
    </message>
    <message>
        <source>动态字符串替换</source>
        <translation>Replace dynamic text</translation>
    </message>
    <message>
        <source>固定字符串插入</source>
        <translation>Insert fixed text</translation>
    </message>
    <message>
        <source>动态内容插入</source>
        <translation>Insert content</translation>
    </message>
    <message>
        <source>固定字符串过滤</source>
        <translation>Filter fixed text</translation>
    </message>
    <message>
        <source>动态内容过滤</source>
        <translation>Filter content</translation>
    </message>
    <message>
        <source>信息类型：</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>开头</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结尾</source>
        <translation>End</translation>
    </message>
    <message>
        <source>插入位置：</source>
        <translation>Insert at:</translation>
    </message>
    <message>
        <source>替换字符串：</source>
        <translation>Replace:</translation>
    </message>
    <message>
        <source>替换为：</source>
        <translation>With:</translation>
    </message>
    <message>
        <source>插入字符串：</source>
        <translation>Insert:</translation>
    </message>
    <message>
        <source>指定HTML文本中某个字符串，并在之前或之后插入指定信息：</source>
        <translation>Insert the text before or after this text of the HTML:</translation>
    </message>
    <message>
        <source>过滤字符串：</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>固定文本</source>
        <translation>Fixed text</translation>
    </message>
    <message>
        <source>请输入元素名称！</source>
        <translation>Please enter the element&apos;s name!</translation>
    </message>
    <message>
        <source>元素列表</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>元素名称</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>元素类型</source>
        <translation>Element kind</translation>
    </message>
    <message>
        <source>文章标题正则表达式替换</source>
        <translation>Title regex replacements</translation>
    </message>
    <message>
        <source>文章正文正则表达式替换</source>
        <translation>Body regex replacements</translation>
    </message>
    <message>
        <source>请先选中需要修改的元素名称！</source>
        <translation>Please select the element to change first!</translation>
    </message>
    <message>
        <source>列表起始字符串</source>
        <translation>List starts after</translation>
    </message>
    <message>
        <source>列表结束字符串</source>
        <translation>List ends before</translation>
    </message>
    <message>
        <source>URL包含</source>
        <translation>URL contains</translation>
    </message>
    <message>
        <source>URL排除</source>
        <translation>URL excludes</translation>
    </message>
    <message>
        <source>列表页源代码里文章链接所在那一段的开头（结尾）文字，字母不分大小写；
{*} 代表任意一段文字；以 css: 或 xpath: 开头则是选择器。</source>
        <translation>The text where the article links begin (end) in the list page&apos;s source; letter case does not matter;
{*} stands for any text; css: or xpath: at the start makes it a selector.</translation>
    </message>
    <message>
        <source>一行一段文字：只取地址里含有其中一段的链接（留空：全部）</source>
        <translation>One text a line: only links whose address holds one of them are taken (empty: all)</translation>
    </message>
    <message>
        <source>一行一段文字：地址里含有其中一段的链接不取</source>
        <translation>One text a line: links whose address holds one of them are not taken</translation>
    </message>
    <message>
        <source>URL正则表达式替换</source>
        <translation>URL regex replacements</translation>
    </message>
    <message>
        <source>列表只有一页。</source>
        <translation>The list has one page.</translation>
    </message>
    <message>
        <source>从源代码中获取</source>
        <translation>From the source</translation>
    </message>
    <message>
        <source>批量指定</source>
        <translation>By pattern</translation>
    </message>
    <message>
        <source>URL列表：</source>
        <translation>URL list:</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Added by hand</translation>
    </message>
    <message>
        <source>增加一条正则过滤规则</source>
        <translation>Add a regex replacement</translation>
    </message>
    <message>
        <source>匹配表达式：</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>替换表达式：</source>
        <translation>Replacement:</translation>
    </message>
    <message>
        <source>测试结果：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>先在“规则信息测试”里取一个页面，这里就能试一试。</source>
        <translation>Fetch a page in Rule test first; then it can be tried here.</translation>
    </message>
    <message>
        <source>测试页面上没有匹配的内容。</source>
        <translation>Nothing on the test page matches.</translation>
    </message>
    <message>
        <source>测试页面上匹配 %1 处；第一处“%2”替换为“%3”</source>
        <translation>%1 matches on the test page; the first, “%2”, becomes “%3”</translation>
    </message>
    <message>
        <source>第 %1 个字符处：%2</source>
        <translation>at character %1: %2</translation>
    </message>
    <message>
        <source>匹配表达式尚未填写。</source>
        <translation>The pattern is not filled in yet.</translation>
    </message>
    <message>
        <source>替换表达式尚未填写。</source>
        <translation>The replacement is not filled in yet.</translation>
    </message>
    <message>
        <source>匹配表达式有错误，</source>
        <translation>The pattern has an error, </translation>
    </message>
    <message>
        <source>该匹配表达式已在列表中，请修改那一行。</source>
        <translation>That pattern is in the list already; please change that row.</translation>
    </message>
    <message>
        <source>匹配表达式</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>替换表达式</source>
        <translation>Replacement</translation>
    </message>
    <message>
        <source>请首先选中需要修改的条目</source>
        <translation>Please select the row to change first</translation>
    </message>
    <message>
        <source>请首先选中需要删除的条目</source>
        <translation>Please select the row to delete first</translation>
    </message>
    <message>
        <source>规则基本设置</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>规则采集列表设置</source>
        <translation>List</translation>
    </message>
    <message>
        <source>文章内容采集选项</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>文章内容自定义设置</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>附件下载设置</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>规则信息测试</source>
        <translation>Rule test</translation>
    </message>
    <message>
        <source>GW规则编辑器</source>
        <translation>GW Rule Editor</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>导入规则</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>规则列表</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>编辑选项</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>HTML返回代码</source>
        <translation>HTML answer</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>规则测试</source>
        <translation>Rule test</translation>
    </message>
    <message>
        <source>没有这个规则。</source>
        <translation>There is no such rule.</translation>
    </message>
    <message>
        <source>文章元素信息保存失败，请检查是否有忘记填写的地方。
</source>
        <translation>The article elements could not be saved; please check for anything left unfilled.
</translation>
    </message>
    <message>
        <source>脚本处理设置</source>
        <translation>Script processing</translation>
    </message>
    <message>
        <source>已有脚本列表</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>已加入处理队列的脚本</source>
        <translation>Scripts in the processing queue</translation>
    </message>
    <message>
        <source>脚本说明</source>
        <translation>About the script</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>（没有这个脚本）</source>
        <translation>(no such script)</translation>
    </message>
    <message>
        <source>同义词表</source>
        <translation>Synonyms</translation>
    </message>
    <message>
        <source>规则打开“同义词替换”时，标题和正文里的词语按下表依次替换，使转帖与原文不完全相同。替换后的文字不再参加同一行的替换。</source>
        <translation>When the rule has “Replace synonyms” on, the words of the title and body are replaced by this table in order, so a repost is not the same as the original. Replaced text takes no part in the same row&apos;s replacement again.</translation>
    </message>
    <message>
        <source>原词</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>列表测试</source>
        <translation>List test</translation>
    </message>
    <message>
        <source>预览结果</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>查看原文</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>保存为样本</source>
        <translation>Keep as sample</translation>
    </message>
    <message>
        <source>测试链接：</source>
        <translation>Test link:</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>正文</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>分页与附件</source>
        <translation>Pages and attachments</translation>
    </message>
    <message>
        <source>测试结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>正文测试</source>
        <translation>Content test</translation>
    </message>
    <message>
        <source>设为列表起始字符串</source>
        <translation>Set as list start</translation>
    </message>
    <message>
        <source>设为列表结束字符串</source>
        <translation>Set as list end</translation>
    </message>
    <message>
        <source>设为标题起始字符串</source>
        <translation>Set as title start</translation>
    </message>
    <message>
        <source>设为标题结束字符串</source>
        <translation>Set as title end</translation>
    </message>
    <message>
        <source>设为正文开始代码</source>
        <translation>Set as body start</translation>
    </message>
    <message>
        <source>设为正文结束代码</source>
        <translation>Set as body end</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>代码查看</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>数据处理中请稍候.........</source>
        <translation>Working, please wait.........</translation>
    </message>
    <message>
        <source>列表测试模块载入成功...</source>
        <translation>List test loaded...</translation>
    </message>
    <message>
        <source>没有找到链接</source>
        <translation>No links found</translation>
    </message>
    <message>
        <source>没有找到链接：</source>
        <translation>No links found: </translation>
    </message>
    <message>
        <source>开始获取被测试规则页面链接,请稍候...</source>
        <translation>Fetching the links of the rule&apos;s page, please wait...</translation>
    </message>
    <message>
        <source>请先选择或填写需要测试的链接。</source>
        <translation>Please choose or fill in the link to test first.</translation>
    </message>
    <message>
        <source>分页：</source>
        <translation>Pages:</translation>
    </message>
    <message>
        <source>附件：</source>
        <translation>Attachments:</translation>
    </message>
    <message>
        <source>没有取得内容</source>
        <translation>Nothing taken</translation>
    </message>
    <message>
        <source>提取不完整：</source>
        <translation>Incomplete: </translation>
    </message>
    <message>
        <source>标题或内容是空的</source>
        <translation>The title or the body is empty</translation>
    </message>
    <message>
        <source>请先保存规则，再保存样本。</source>
        <translation>Please save the rule before keeping a sample.</translation>
    </message>
    <message>
        <source>保存样本...</source>
        <translation>Keep sample...</translation>
    </message>
    <message>
        <source>样本已保存（编号 %1），可用 gw check 检查规则。</source>
        <translation>Sample kept (number %1); gw check checks the rule with it.</translation>
    </message>
    <message>
        <source>样本保存失败：</source>
        <translation>The sample was not kept: </translation>
    </message>
    <message>
        <source>注意：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>这是规则文件，不是网站支持插件</source>
        <translation>This is a rule file, not a site plugin</translation>
    </message>
    <message>
        <source>这是网站支持插件，不是规则文件</source>
        <translation>This is a site plugin, not a rule file</translation>
    </message>
    <message>
        <source>无法读取插件文件：</source>
        <translation>Cannot read the plugin file: </translation>
    </message>
    <message>
        <source>无法读取规则文件：</source>
        <translation>Cannot read the rule file: </translation>
    </message>
    <message>
        <source>恭喜你</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>网站支持插件导出</source>
        <translation>Export a site plugin</translation>
    </message>
    <message>
        <source>请选择您需要导出的插件名称：</source>
        <translation>Choose the plugin to export:</translation>
    </message>
    <message>
        <source>使用本程序导出的网站支持插件，包含了该网站的基本信息和数据提交格式，</source>
        <translation>A site plugin exported here holds the site&apos;s basic information and how data is submitted to it;</translation>
    </message>
    <message>
        <source>为保护插件作者的个人信息，网站的用户资料不会被导出。</source>
        <translation>to protect the plugin author, the site&apos;s users are not exported.</translation>
    </message>
    <message>
        <source>使用者在使用插件时还需要对网站地址和用户资料进行设置。</source>
        <translation>Whoever uses the plugin still sets the site&apos;s address and users.</translation>
    </message>
    <message>
        <source>插件文件保存在：</source>
        <translation>Plugin file saved in:</translation>
    </message>
    <message>
        <source>确认导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>本地插件存在与被安装插件名称冲突，请首先修改插件名称</source>
        <translation>A local plugin has the name of the one being installed; please rename the plugin first</translation>
    </message>
    <message>
        <source>网站支持插件导入</source>
        <translation>Import a site plugin</translation>
    </message>
    <message>
        <source>请选择需要导入的插件文件：</source>
        <translation>Choose the plugin file to import:</translation>
    </message>
    <message>
        <source>GW插件(*.gwp)</source>
        <translation>GW plugins (*.gwp)</translation>
    </message>
    <message>
        <source>插件信息</source>
        <translation>Plugin</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>标识：</source>
        <translation>Identity:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>确认导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>插件已经安装完毕</source>
        <translation>The plugin was installed</translation>
    </message>
    <message>
        <source>网站系统版本升级程序</source>
        <translation>Site software upgrade</translation>
    </message>
    <message>
        <source>升级站点：</source>
        <translation>Site to upgrade:</translation>
    </message>
    <message>
        <source>插件路径：</source>
        <translation>Plugin file:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>当您的网站程序升级后可使用本程序导入新的网站支持插件覆盖原有插件的配置信息，这里的操作只会覆盖原网站的登录和发布信息，但不会覆盖网站地址、用户名称和版块列表等信息。</source>
        <translation>When your site&apos;s software was upgraded, import its new site plugin here over the old one&apos;s settings: only the site&apos;s login and posting information is replaced, never its address, users or boards.</translation>
    </message>
    <message>
        <source>请选择升级信息！</source>
        <translation>Please choose the upgrade!</translation>
    </message>
    <message>
        <source>新的插件数据载入完毕，是否替换现有插件信息？</source>
        <translation>The new plugin is loaded. Replace the present plugin&apos;s settings?</translation>
    </message>
    <message>
        <source>插件已升级完成！</source>
        <translation>The plugin was upgraded!</translation>
    </message>
    <message>
        <source>更新插件信息出现错误，请重试！！！</source>
        <translation>The plugin could not be updated; please try again!</translation>
    </message>
    <message>
        <source>资源站点规则导出程序</source>
        <translation>Export a rule</translation>
    </message>
    <message>
        <source>请选择您需要导出的规则站点：</source>
        <translation>Choose the rule to export:</translation>
    </message>
    <message>
        <source>使用本程序导出的规则文件，包含了该网站的所有匹配规则（包含登录信息）、目标网站版块信息和所有该规则所需的自定义信息。</source>
        <translation>A rule file exported here holds all of the site&apos;s matching rules (the login included), the target&apos;s boards and all the custom values the rule needs.</translation>
    </message>
    <message>
        <source>由于引用元素的特殊性（针对特定论坛或ＣＭＳ系统的字段），需要在规则导入后重新设定引用目标。</source>
        <translation>Reference elements point at particular forum or CMS fields: set their targets again after importing.</translation>
    </message>
    <message>
        <source>为保护您的帐号，源站点的登录数值、FTP与代理密码不会被导出，导入后请重新填写。</source>
        <translation>To protect your accounts, the source site&apos;s login values and the FTP and proxy passwords are not exported; fill them in again after importing.</translation>
    </message>
    <message>
        <source>确认导出后选择规则文件保存的位置。</source>
        <translation>After Export, choose where the rule file is saved.</translation>
    </message>
    <message>
        <source>GW规则文件(*.gwr)</source>
        <translation>GW rule files (*.gwr)</translation>
    </message>
    <message>
        <source>资源网站规则文件名称冲突，请首先修改规则名称</source>
        <translation>The resource site&apos;s rule file has a name taken here; please rename the rule first</translation>
    </message>
    <message>
        <source>本地已有同名规则，请首先修改规则名称</source>
        <translation>A rule of that name exists here; please rename the rule first</translation>
    </message>
    <message>
        <source>GW资源网站规则导入程序</source>
        <translation>Import a rule</translation>
    </message>
    <message>
        <source>请选择需要导入的规则文件：</source>
        <translation>Choose the rule file to import:</translation>
    </message>
    <message>
        <source>规则信息</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>规则文件导入后规则分类是按照规则作者的实际分类ID导入的，肯定会与自己的实际分类情况不同，所以应该在规则导入完成后进入资源管理程序对规则分类进行修改。</source>
        <translation>An imported rule keeps its author&apos;s category ID, which will not match your categories: change its category in the resources after importing.</translation>
    </message>
    <message>
        <source>同时还需要对目标网站和目标网站版块进行设置才能够正常使用。如果规则中包含引用元素，则需要对各个元素进行细致的设置，具体设置与你所使用的网站程序有关。</source>
        <translation>Set the target site and its board too before using it. If the rule has reference elements, set each of them; how depends on your site&apos;s software.</translation>
    </message>
    <message>
        <source>规则已经安装完毕</source>
        <translation>The rule was installed</translation>
    </message>
    <message>
        <source>
基础信息设定：
    对你的网站信息进行设置。
主要设置部分为你的网站地址
其它部分如果没有特殊情况，
可使用插件默认设置。
    如果需要对更详细的内容
进行设置，请使用插件设置程序
修改。
</source>
        <translation>
Basics:
    Set your site&apos;s information,
chiefly its address. The rest can
keep the plugin&apos;s defaults unless
something is special.
    For finer settings use the
plugin editor.
</translation>
    </message>
    <message>
        <source>
用户设置：
    对你的网站发帖用户进行设置。在这
里修改或增加列表中的用户信息可实现
论坛用户的随机发帖和多用户在线功能。
    这里填写的用户越多，则采集发帖
时的在线用户数越多。
</source>
        <translation>
Users:
    Set the users who post to your
site. The users of this list post
at random and are online together.
    The more users here, the more
of them are online while posting.
</translation>
    </message>
    <message>
        <source>
版块信息设置：
    对你的网站、论坛发帖版块进行设置
。这里是必须要设置的，否则采集规则
无法设置发布到哪个版块中。
    这里可增加或删除版块信息，在版块
ID栏中填写版块ID，在版块名称中填写版
块名称，版块名称并无实际用途，只为方
便记忆和选择使用。但必须要填。
</source>
        <translation>
Boards:
    Set the boards of your site or
forum to post to. This is needed:
without it a rule cannot be told
which board to post to.
    Add or delete boards here: the
board&apos;s ID in the ID column, its
name in the name column. The name
only helps you choose, but it must
be filled in.
</translation>
    </message>
    <message>
        <source>
返回信息：
    快速登录以后在这里查看论坛
的回答：登录返回的网页、每个帐号
的登录结果和登录后得到的Cookies。
    登录失败时先看登录结果里论坛
说的原因。
</source>
        <translation>
Answers:
    After Quick login, read the
forum&apos;s answers here: the page the
login returned, each account&apos;s
result and the cookies it got.
    When a login fails, read the
forum&apos;s reason in its result first.
</translation>
    </message>
    <message>
        <source>
WordPress / Discourse：
    通过网站的接口发布，不需要登录
页面和表单。
    帐号的密码一栏填写应用密码
（WordPress 用户资料页的 Application
Passwords）或 API 密钥（Discourse）。
    “获取版块”读取网站的分类，
分类ID就是版块ID。
</source>
        <translation>
WordPress / Discourse:
    Posted through the site&apos;s API:
no login pages or forms.
    An account&apos;s password is its
application password (Application
Passwords on the WordPress user&apos;s
profile) or API key (Discourse).
    Get boards reads the site&apos;s
categories; a category&apos;s ID is
the board&apos;s ID.
</translation>
    </message>
    <message>
        <source>站点信息设置</source>
        <translation>Site settings</translation>
    </message>
    <message>
        <source>插件选择：</source>
        <translation>Plugin:</translation>
    </message>
    <message>
        <source>点击这里选择你的网站所用插件</source>
        <translation>Choose the plugin your site uses</translation>
    </message>
    <message>
        <source>插件管理</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>打开插件管理及制作程序</source>
        <translation>Open the plugin manager and editor</translation>
    </message>
    <message>
        <source>使用服务器端脚本插件</source>
        <translation>Use the server-side script plugin</translation>
    </message>
    <message>
        <source>选中这里可使用我们提供的脚本插件进行内容的发布</source>
        <translation>Check this to post through the script plugin we provide</translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>刷新当前站点用户信息</source>
        <translation>Refresh the site&apos;s users</translation>
    </message>
    <message>
        <source>用户设置</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>版块列表</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>版块名称</source>
        <translation>Board name</translation>
    </message>
    <message>
        <source>刷新显示当前站点版块信息</source>
        <translation>Refresh the site&apos;s boards</translation>
    </message>
    <message>
        <source>版块信息</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>最后登录返回的HTML文本</source>
        <translation>The HTML the last login returned</translation>
    </message>
    <message>
        <source>登录结果</source>
        <translation>Login results</translation>
    </message>
    <message>
        <source>登录返回的Cookies信息</source>
        <translation>The cookies the login returned</translation>
    </message>
    <message>
        <source>返回信息</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>相关说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>快速登录</source>
        <translation>Quick login</translation>
    </message>
    <message>
        <source>对选中站点的所有用户进行登录操作，以保证缓存中登录信息的正确性。保存设置会保留这些登录信息。</source>
        <translation>Logs in every user of the selected site, so the kept logins are right. Saving the settings keeps these logins.</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>保存当前设定信息</source>
        <translation>Save these settings</translation>
    </message>
    <message>
        <source>填写你的网站地址，并以 / 结尾</source>
        <translation>Your site&apos;s address, ending with /</translation>
    </message>
    <message>
        <source>首页链接：</source>
        <translation>Index page:</translation>
    </message>
    <message>
        <source>包含版块信息的文件名称，主要在自动提取版块列表信息时使用</source>
        <translation>The file holding the boards, used when the boards are read automatically</translation>
    </message>
    <message>
        <source>登录链接：</source>
        <translation>Login page:</translation>
    </message>
    <message>
        <source>注销链接：</source>
        <translation>Logout page:</translation>
    </message>
    <message>
        <source>发帖链接：</source>
        <translation>Posting page:</translation>
    </message>
    <message>
        <source>发帖页面地址，可使用{fid}版块ID变量</source>
        <translation>The posting page&apos;s address; {fid} is the board&apos;s ID</translation>
    </message>
    <message>
        <source>回帖链接：</source>
        <translation>Reply page:</translation>
    </message>
    <message>
        <source>注册链接：</source>
        <translation>Register page:</translation>
    </message>
    <message>
        <source>网站脚本插件地址：</source>
        <translation>Script plugin address:</translation>
    </message>
    <message>
        <source>重新生成</source>
        <translation>Make again</translation>
    </message>
    <message>
        <source>重新生成客户端识别代码</source>
        <translation>Make a new client key</translation>
    </message>
    <message>
        <source>客户端识别码：</source>
        <translation>Client key:</translation>
    </message>
    <message>
        <source>获取版块</source>
        <translation>Get boards</translation>
    </message>
    <message>
        <source>WordPress 或 Discourse 的网址，以 / 结尾</source>
        <translation>The WordPress or Discourse address, ending with /</translation>
    </message>
    <message>
        <source>接口地址：</source>
        <translation>API address:</translation>
    </message>
    <message>
        <source>{route} 换成接口路径；WordPress 用 ?rest_route=/{route} 总能用</source>
        <translation>{route} becomes the API path; ?rest_route=/{route} always works on WordPress</translation>
    </message>
    <message>
        <source>文章状态：</source>
        <translation>Post status:</translation>
    </message>
    <message>
        <source>帐号列表</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>应用密码 / API 密钥</source>
        <translation>Application password / API key</translation>
    </message>
    <message>
        <source>帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>分类列表</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>分类ID</source>
        <translation>Category ID</translation>
    </message>
    <message>
        <source>分类名称</source>
        <translation>Category name</translation>
    </message>
    <message>
        <source>分类（版块）</source>
        <translation>Categories (boards)</translation>
    </message>
    <message>
        <source>以第一个帐号读取目标站的分类</source>
        <translation>Read the site&apos;s categories as the first account</translation>
    </message>
    <message>
        <source>站点“%1”已从模板新建，请在“用户设置”中添加帐号</source>
        <translation>Site “%1” was made from the preset; add its accounts in Users</translation>
    </message>
    <message>
        <source>请先填写网站地址，或用“从模板新建”新建一个站点</source>
        <translation>Fill in the site&apos;s address first, or make a site with New from preset</translation>
    </message>
    <message>
        <source>新站点的名称：</source>
        <translation>The new site&apos;s name:</translation>
    </message>
    <message>
        <source>使用服务器端脚本插件时不需要登录的！</source>
        <translation>The server-side script plugin needs no login!</translation>
    </message>
    <message>
        <source>用户列表有尚未保存的修改，登录会使用已保存的密码。
先保存设置再登录吗？</source>
        <translation>The user list has unsaved changes; the login uses the saved passwords.
Save the settings before logging in?</translation>
    </message>
    <message>
        <source>客户端识别码生成成功</source>
        <translation>Client key made</translation>
    </message>
    <message>
        <source>客户端识别码已经重新生成，请修改服务器端脚本插件中的<byte value="xd"/>
$keycode内容为本次生成的识别码！否则将无法进行内容发布！</source>
        <translation>The client key was made again; change it in the server-side script plugin&apos;s </translation>
    </message>
    <message>
        <source>已有信息</source>
        <translation>Known values</translation>
    </message>
    <message>
        <source>增加一行</source>
        <translation>Add a row</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>操作(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>刷新分类</source>
        <translation>Refresh categories</translation>
    </message>
    <message>
        <source>刷新站点</source>
        <translation>Refresh sites</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>规则管理</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>定时采集</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>数据维护</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>站点升级</source>
        <translation>Site upgrade</translation>
    </message>
    <message>
        <source>监视更新</source>
        <translation>Watch for updates</translation>
    </message>
    <message>
        <source>更换风格</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>外部工具</source>
        <translation>External tools</translation>
    </message>
    <message>
        <source>登录工具</source>
        <translation>Login tool</translation>
    </message>
    <message>
        <source>升级数据库</source>
        <translation>Upgrade the database</translation>
    </message>
    <message>
        <source>导入导出(&amp;E)</source>
        <translation>Import/&amp;Export</translation>
    </message>
    <message>
        <source>插件导出</source>
        <translation>Export plugin</translation>
    </message>
    <message>
        <source>插件导入</source>
        <translation>Import plugin</translation>
    </message>
    <message>
        <source>资源规则</source>
        <translation>Resource rules</translation>
    </message>
    <message>
        <source>规则导出</source>
        <translation>Export a rule</translation>
    </message>
    <message>
        <source>规则导入</source>
        <translation>Import a rule</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>在线升级</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>资源在线</source>
        <translation>Resources</translation>
    </message>
    <message>
        <source>在线帮助</source>
        <translation>Help online</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source> 添加规则</source>
        <translation> Add rule</translation>
    </message>
    <message>
        <source>请首先选中需要修改的规则。</source>
        <translation>Please select the rule to change first.</translation>
    </message>
    <message>
        <source>站点维护</source>
        <translation>Sites</translation>
    </message>
    <message>
        <source>关于软件</source>
        <translation>About</translation>
    </message>
    <message>
        <source>发现新版本程序，点击查看升级信息</source>
        <translation>A new version is out; click for its details</translation>
    </message>
    <message>
        <source>数据压缩功能需要暂时关闭本程序，压缩完毕后可以按照提示启动本程序。<byte value="xd"/>
确定要退出并压缩数据吗？</source>
        <translation>Compacting the data closes this program for a while; start it again when compaction says so.</translation>
    </message>
    <message>
        <source>升级数据库时需要关闭GW相关程序，请确认已经退出了所有GW程序，点击是将关闭主程序并启动数据升级程序。</source>
        <translation>Upgrading the database needs the GW programs closed. Make sure every GW program has quit; Yes closes this program and starts the upgrade.</translation>
    </message>
    <message>
        <source>升级程序将关闭ＧＷ主程序，是否启动升级程序？</source>
        <translation>The updater closes GW&apos;s main program. Start the updater?</translation>
    </message>
    <message>
        <source>没有设置在线帮助的地址（SysConfig.ini 中 [Collector] HelpURL）。</source>
        <translation>No address is set for the online help ([Collector] HelpURL in SysConfig.ini).</translation>
    </message>
    <message>
        <source>   作者：</source>
        <translation>   Author: </translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Collected</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭列表</source>
        <translation>Close list</translation>
    </message>
    <message>
        <source>离线资料：</source>
        <translation>Offline:</translation>
    </message>
    <message>
        <source>确定要删除“%1”吗？删除后不能恢复。</source>
        <translation>Delete “%1”? It cannot be undone.</translation>
    </message>
    <message>
        <source>数据删除成功</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>查找最后</source>
        <translation>Find last</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>发帖网站：</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>发帖版块：</source>
        <translation>Board:</translation>
    </message>
    <message>
        <source>用户名称：</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>随机用户</source>
        <translation>Random user</translation>
    </message>
    <message>
        <source>选中这里程序在提交内容时会随机在已有用户列表中提取一个用户进行发布</source>
        <translation>Check this to post as a user taken at random from the users</translation>
    </message>
    <message>
        <source>UBB格式：</source>
        <translation>UBB format:</translation>
    </message>
    <message>
        <source>贴子标题：</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>把剪贴板中的HTML代码（没有时是正文本身）转换为UBB代码放入正文，可撤销</source>
        <translation>Convert the clipboard&apos;s HTML (or the body itself when there is none) to UBB code in the body; can be undone</translation>
    </message>
    <message>
        <source>全部复制</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>复制当前全部内容到剪贴板</source>
        <translation>Copy everything to the clipboard</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览效果</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>提交当前信息至选中的版块</source>
        <translation>Post this to the chosen board</translation>
    </message>
    <message>
        <source>查找与替换</source>
        <translation>Find and replace</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换下一个</source>
        <translation>Replace next</translation>
    </message>
    <message>
        <source>剪贴板中没有HTML，正文也是空的：没有可以转换的内容。</source>
        <translation>The clipboard holds no HTML and the body is empty: there is nothing to convert.</translation>
    </message>
    <message>
        <source>文章内容已经复制到剪贴板中！</source>
        <translation>The article was copied to the clipboard!</translation>
    </message>
    <message>
        <source>请正确填写文章标题及内容！</source>
        <translation>Please fill in the article&apos;s title and body!</translation>
    </message>
    <message>
        <source>正在提交...</source>
        <translation>Submitting...</translation>
    </message>
    <message>
        <source>没有这个论坛</source>
        <translation>No such forum</translation>
    </message>
    <message>
        <source>当前文章内容提交完成！</source>
        <translation>The article was posted!</translation>
    </message>
    <message>
        <source>当前文章内容提交失败：</source>
        <translation>The article was not posted: </translation>
    </message>
    <message>
        <source>内容预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>资源名称</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>资源作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>发布日期</source>
        <translation>Published</translation>
    </message>
    <message>
        <source>资源分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>资源列表</source>
        <translation>Resources</translation>
    </message>
    <message>
        <source>请输入新建类型名称</source>
        <translation>Please enter the new category&apos;s name</translation>
    </message>
    <message>
        <source>请输入新建类型名称:</source>
        <translation>The new category&apos;s name:</translation>
    </message>
    <message>
        <source>新类别添加成功</source>
        <translation>The category was added</translation>
    </message>
    <message>
        <source>新建类别出现错误，请检查是否类别重名</source>
        <translation>The category could not be added; is the name taken?</translation>
    </message>
    <message>
        <source>请输入修改后的名称:</source>
        <translation>The new name:</translation>
    </message>
    <message>
        <source>类别名称修改成功</source>
        <translation>The category was renamed</translation>
    </message>
    <message>
        <source>类别名称修改错误，请重试</source>
        <translation>The category could not be renamed; please try again</translation>
    </message>
    <message>
        <source>请输入要删除类别的名称:</source>
        <translation>The name of the category to delete:</translation>
    </message>
    <message>
        <source>类别删除成功</source>
        <translation>The category was deleted</translation>
    </message>
    <message>
        <source>类别删除错误，请重试</source>
        <translation>The category could not be deleted; please try again</translation>
    </message>
    <message>
        <source>选择删除后该规则的所有信息都将丢失，您确定需要删除这个网站吗？<byte value="xd"/>
您当前选中的规则是:</source>
        <translation>Deleting loses everything of this rule. Delete this site?</translation>
    </message>
    <message>
        <source>请选中需要复制的规则</source>
        <translation>Please select the rule to copy</translation>
    </message>
    <message>
        <source>规则复制完成，请注意修改新规则的采集地址和发布版块等信息！</source>
        <translation>The rule was copied; remember to change the new rule&apos;s address, board and the like!</translation>
    </message>
    <message>
        <source>规则复制出现错误，请重试！！！</source>
        <translation>The rule could not be copied; please try again!</translation>
    </message>
    <message>
        <source>请选中需要导出的规则</source>
        <translation>Please select the rule to export</translation>
    </message>
    <message>
        <source>规则信息结果预览</source>
        <translation>Rule result preview</translation>
    </message>
    <message>
        <source>链接地址：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>标&#x3000;&#x3000;题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>内&#x3000;&#x3000;容：</source>
        <translation>Body:</translation>
    </message>
    <message>
        <source>这里所显示的内容为程序内部匹配获得的基本信息，仅包含匹配到的标题和内容</source>
        <translation>What the rule matched inside the program: only the title and body it found</translation>
    </message>
    <message>
        <source>高级信息显示当前规则与当前网站匹配并处理后，将要提交的所有内容，即向网站提交的所有字段信息。</source>
        <translation>The advanced view shows everything to be submitted once this rule matched and processed the site: every field sent to the site.</translation>
    </message>
    <message>
        <source>高级信息</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>在线采集</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>离线浏览</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>规则检查失败：</source>
        <translation>The rule check failed: </translation>
    </message>
    <message>
        <source>选择删除后该网站的所有信息都将丢失，您确定需要删除这个网站吗？</source>
        <translation>Deleting loses everything of this site. Delete this site?</translation>
    </message>
    <message>
        <source>正在读取规则列表，请稍后再试。</source>
        <translation>The rules are being read; please try again in a moment.</translation>
    </message>
    <message>
        <source>采集器打开时按这里的间隔自动运行规则（0 分钟：不定时）。运行结果和手动采集一样显示在规则的标签页里。</source>
        <translation>While the collector is open, rules run at these intervals (0 minutes: not scheduled). Their results show in the rule&apos;s tab as for a run by hand.</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Every</translation>
    </message>
    <message>
        <source>上次运行</source>
        <translation>Last run</translation>
    </message>
    <message>
        <source>下次运行</source>
        <translation>Next run</translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>定时采集没有保存：</source>
        <translation>The schedule was not saved: </translation>
    </message>
    <message>
        <source>系统选项</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>线程设置：</source>
        <translation>Threads:</translation>
    </message>
    <message>
        <source>并发线程数：</source>
        <translation>Threads at once:</translation>
    </message>
    <message>
        <source>      使用多线程采集虽然可以一定程度上加快采集速度，但同时也会给本地计算机和服务器带来比较大的负担。并且这里的线程数同时受到所采集页面列表的链接数限制，即最大线程数不会超过页面中的链接数，建议不要超过10个线程。</source>
        <translation>      More threads may collect faster, but they also load this computer and the servers more. The threads are also limited by the links of the list page: there are never more threads than links on the page. Keep it at 10 threads or fewer.</translation>
    </message>
    <message>
        <source>开启调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>开启调试模式后在进行采集时会自动生成最后一次下载及提交的返回信息并保存为Downlog.htm和PostLog.htm</source>
        <translation>In debug mode a run saves the answers of its last download and submission as Downlog.htm and PostLog.htm</translation>
    </message>
    <message>
        <source>延时设置</source>
        <translation>Delays</translation>
    </message>
    <message>
        <source>发布延时：</source>
        <translation>Posting delay:</translation>
    </message>
    <message>
        <source>发布两个帖子之间的延时时间。</source>
        <translation>The wait between two posts.</translation>
    </message>
    <message>
        <source>    如果您的论坛或网站开启了防灌水或防刷新功能，可以在这里设置发布延时，程序在提交时会按照这里的设置延时一段时间再向论坛提交采集到的内容，设置为0即表示不延时。</source>
        <translation>    If your forum or site guards against flooding or fast refreshing, set a posting delay here: the program waits this long before submitting each collected article. 0 means no delay.</translation>
    </message>
    <message>
        <source>配置信息保存完成</source>
        <translation>The settings were saved</translation>
    </message>
    <message>
        <source>采集地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>打开页面</source>
        <translation>Open page</translation>
    </message>
    <message>
        <source>总条数：</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>已完成：</source>
        <translation>Done:</translation>
    </message>
    <message>
        <source>索引状态：</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>查看本次运行的每一个列表页和它的文章结果</source>
        <translation>See each list page of this run and its articles&apos; results</translation>
    </message>
    <message>
        <source>查看：</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>全部选中</source>
        <translation>All</translation>
    </message>
    <message>
        <source>倒序采集</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>选中这里，生成的文章列表将是倒序排列的。</source>
        <translation>Check this to list the articles in reverse order.</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>开始采集</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>运行日志</source>
        <translation>Run log</translation>
    </message>
    <message>
        <source>打开本次运行的日志：每篇文章的每一步，以及运行结果</source>
        <translation>Open this run&apos;s log: every step of every article, and the run&apos;s result</translation>
    </message>
    <message>
        <source>正在读取规则</source>
        <translation>Reading the rule</translation>
    </message>
    <message>
        <source>指定列表范围内未发现指定链接信息，这有可能是规则问题，也有可能是网络问题，<byte value="xd"/>
是否继续进行下一页面的采集？</source>
        <translation>The links were not found in the given part of the list; this may be the rule or the network; </translation>
    </message>
    <message>
        <source>第%1页</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>正在下载页面列表</source>
        <translation>Downloading the list pages</translation>
    </message>
    <message>
        <source>本规则中包含附件下载信息，是否现在启动附件下载程序？</source>
        <translation>This rule downloads attachments. Start the attachment downloader now?</translation>
    </message>
    <message>
        <source>本次运行：列表中 %1 篇，发布 %2 篇，跳过 %3 篇，失败 %4 篇，结果不明 %5 篇</source>
        <translation>This run: %1 listed, %2 posted, %3 skipped, %4 failed, %5 undecided</translation>
    </message>
    <message>
        <source>请选中需要测试的内容！！！</source>
        <translation>Please select what to test!</translation>
    </message>
    <message>
        <source>正在中止线程，请稍候。。。</source>
        <translation>Stopping the threads, please wait...</translation>
    </message>
    <message>
        <source>列表第一页没有找到文章链接，这有可能是规则问题，也有可能是网络问题。</source>
        <translation>No article links were found on the list&apos;s first page; this may be the rule or the network.</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>当前文件信息</source>
        <translation>This file</translation>
    </message>
    <message>
        <source>文件地址：</source>
        <translation>File address:</translation>
    </message>
    <message>
        <source>本地名称：</source>
        <translation>Local name:</translation>
    </message>
    <message>
        <source>发布地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>进度信息</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>下载失败的附件</source>
        <translation>Failed attachments</translation>
    </message>
    <message>
        <source>附件分类</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>文件地址</source>
        <translation>File address</translation>
    </message>
    <message>
        <source>尝试次数</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>最后错误</source>
        <translation>Last error</translation>
    </message>
    <message>
        <source>下次重试</source>
        <translation>Next try</translation>
    </message>
    <message>
        <source>重试所选</source>
        <translation>Retry selected</translation>
    </message>
    <message>
        <source>让所选附件重新排队下载</source>
        <translation>Queue the selected attachments for downloading again</translation>
    </message>
    <message>
        <source>全部重试</source>
        <translation>Retry all</translation>
    </message>
    <message>
        <source>让所有失败的附件重新排队下载</source>
        <translation>Queue every failed attachment for downloading again</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>将程序放至任务栏</source>
        <translation>Hide the program in the tray</translation>
    </message>
    <message>
        <source>已放弃</source>
        <translation>Given up</translation>
    </message>
    <message>
        <source>正在读取失败的附件，请稍后再试。</source>
        <translation>The failed attachments are being read; please try again in a moment.</translation>
    </message>
    <message>
        <source>停止下载</source>
        <translation>Stop downloading</translation>
    </message>
    <message>
        <source>开始下载</source>
        <translation>Start downloading</translation>
    </message>
    <message>
        <source>gw monitor 正在处理这个数据目录的附件队列，监视器窗口没有启动。请先停止它（systemctl --user stop gw-monitor，或在它的终端按 Ctrl+C）。</source>
        <translation>gw monitor is working on this home&apos;s attachment queues, so the monitor window was not started. Stop it first (systemctl --user stop gw-monitor, or Ctrl+C in its terminal).</translation>
    </message>
    <message>
        <source>网站监视参数设置</source>
        <translation>Monitor settings</translation>
    </message>
    <message>
        <source>基本选项</source>
        <translation>General</translation>
    </message>
    <message>
        <source>附件上传设置</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>网站监视设置</source>
        <translation>Site watch</translation>
    </message>
    <message>
        <source>图片水印设置</source>
        <translation>Picture watermark</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>开机后自动启动</source>
        <translation>Start when I log in</translation>
    </message>
    <message>
        <source>登录桌面时启动附件监视器（写入 </source>
        <translation>Start the attachment monitor when logging in to the desktop (written to </translation>
    </message>
    <message>
        <source>启动后自动下载</source>
        <translation>Download once started</translation>
    </message>
    <message>
        <source>休眠周期：</source>
        <translation>Rest for:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>失败后最多尝试：</source>
        <translation>Give up after:</translation>
    </message>
    <message>
        <source> 次</source>
        <translation> tries</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>一个附件下载失败这么多次后不再自动重试，可在“附件下载”页手动重试；0 为不限</source>
        <translation>After this many failed downloads an attachment is not retried by itself; retry it by hand on the Downloads page; 0: no limit</translation>
    </message>
    <message>
        <source>首次重试等待：</source>
        <translation>First retry after:</translation>
    </message>
    <message>
        <source>每再失败一次，等待时间加倍</source>
        <translation>The wait doubles with each further failure</translation>
    </message>
    <message>
        <source>启动后自动上传</source>
        <translation>Upload once started</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>启动后自动开始监视任务</source>
        <translation>Watch once started</translation>
    </message>
    <message>
        <source>监视周期：</source>
        <translation>Watch every:</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>是否使用图片水印功能：</source>
        <translation>Stamp a watermark on pictures:</translation>
    </message>
    <message>
        <source>水印位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>顶部居左</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Top centre</translation>
    </message>
    <message>
        <source>顶部居右</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>底部居左</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Bottom centre</translation>
    </message>
    <message>
        <source>底部居右</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>图片中央</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>指定位置</source>
        <translation>At</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>水印图片文字</source>
        <translation>Watermark text</translation>
    </message>
    <message>
        <source>水印文字：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>作为水印的图片位置</source>
        <translation>The picture used as the watermark</translation>
    </message>
    <message>
        <source>水印图片：</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>水印图片透明度：</source>
        <translation>Watermark opacity:</translation>
    </message>
    <message>
        <source>水印图片的不透明程度，范围为0-255：0 不显示水印，数字越大水印越清晰，255 完全不透明</source>
        <translation>How opaque the watermark picture is, 0–255: 0 shows no watermark, higher is clearer, 255 fully opaque</translation>
    </message>
    <message>
        <source>JPEG自动压缩率：</source>
        <translation>JPEG quality:</translation>
    </message>
    <message>
        <source>JPEG压缩率设置，范围1-100，数值越小压缩率越高图片文件越小，相应的质量越差</source>
        <translation>JPEG quality, 1–100: lower compresses more and makes smaller files of lower quality</translation>
    </message>
    <message>
        <source>水印图片</source>
        <translation>Watermark picture</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数，X 和 Y 须为十进制整数。</source>
        <translation>“%1” is not a whole number; X and Y are decimal whole numbers.</translation>
    </message>
    <message>
        <source>无法把纹理图片 %1 存为 %2。</source>
        <translation>Cannot save the texture picture %1 as %2.</translation>
    </message>
    <message>
        <source>附件下载</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>附件上传</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>监视任务</source>
        <translation>Site watch</translation>
    </message>
    <message>
        <source>启动主程序</source>
        <translation>Open the collector</translation>
    </message>
    <message>
        <source>显示界面</source>
        <translation>Show window</translation>
    </message>
    <message>
        <source>下载失败：%1（%2）</source>
        <translation>Download failed: %1 (%2)</translation>
    </message>
    <message>
        <source>下一个附件 %1 秒后</source>
        <translation>Next attachment in %1 s</translation>
    </message>
    <message>
        <source>当前任务状态：%1 / %2</source>
        <translation>Tasks: %1 / %2</translation>
    </message>
    <message>
        <source>正在停止……</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>GW附件下载监视器</source>
        <translation>GW Attachment Monitor</translation>
    </message>
    <message>
        <source>GW资源展示</source>
        <translation>GW Resources</translation>
    </message>
    <message>
        <source>任务管理器</source>
        <translation>Watch list</translation>
    </message>
    <message>
        <source>这里是所有可加入监视任务的资源列表。按住Ctrl或Shift键可进行多选。</source>
        <translation>Every resource that can be watched. Hold Ctrl or Shift to select several.</translation>
    </message>
    <message>
        <source>这里是正在被监视的资源列表，这些资源网站更新时ＧＷ也会同时将更新内容采集到指定网站。按住Ctrl或Shift键可进行多选。</source>
        <translation>The resources being watched: when their sites change, GW collects the new articles to the chosen sites too. Hold Ctrl or Shift to select several.</translation>
    </message>
    <message>
        <source>加至任务表</source>
        <translation>Add to watch</translation>
    </message>
    <message>
        <source>从任务表删除</source>
        <translation>Remove from watch</translation>
    </message>
    <message>
        <source>资源表</source>
        <translation>Resources</translation>
    </message>
    <message>
        <source>任务表</source>
        <translation>Watched</translation>
    </message>
    <message>
        <source>监视列表设置完毕</source>
        <translation>The watch list was saved</translation>
    </message>
    <message>
        <source>文件路径：</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>附件总数</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>开始上传</source>
        <translation>Start uploading</translation>
    </message>
    <message>
        <source>停止上传</source>
        <translation>Stop uploading</translation>
    </message>
    <message>
        <source>任务列表</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>监视地址</source>
        <translation>Address watched</translation>
    </message>
    <message>
        <source>当前项目进度：</source>
        <translation>This one:</translation>
    </message>
    <message>
        <source>增加/删除</source>
        <translation>Add/remove</translation>
    </message>
    <message>
        <source>添加或删除监视任务</source>
        <translation>Add or remove watched sites</translation>
    </message>
    <message>
        <source>修改网站监视参数</source>
        <translation>Change the watch settings</translation>
    </message>
    <message>
        <source>停止监视</source>
        <translation>Stop watching</translation>
    </message>
    <message>
        <source>启动监视</source>
        <translation>Start watching</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>字体与效果</source>
        <translation>Font and effects</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>阴影、渐变与纹理</source>
        <translation>Shadow, gradient and texture</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <source>样式：</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>不透明度：</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>模糊：</source>
        <translation>Blur:</translation>
    </message>
    <message>
        <source>噪点：</source>
        <translation>Noise:</translation>
    </message>
    <message>
        <source>喷溅：</source>
        <translation>Spread:</translation>
    </message>
    <message>
        <source>旋转角度：</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>垂直翻转</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>颜色、不透明度、模糊：</source>
        <translation>Colour, opacity, blur:</translation>
    </message>
    <message>
        <source>偏移 X、Y：</source>
        <translation>Offset X, Y:</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>起止颜色、方向：</source>
        <translation>Colours and direction:</translation>
    </message>
    <message>
        <source>纹理</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>纹理图片：</source>
        <translation>Texture picture:</translation>
    </message>
    <message>
        <source>纹理图片</source>
        <translation>Texture picture</translation>
    </message>
    <message>
        <source>图片 (*.bmp *.png *.jpg *.jpeg *.gif)</source>
        <translation>Pictures (*.bmp *.png *.jpg *.jpeg *.gif)</translation>
    </message>
    <message>
        <source>GW数据整理工具</source>
        <translation>GW Data Tool</translation>
    </message>
    <message>
        <source>数据清理</source>
        <translation>Clean up</translation>
    </message>
    <message>
        <source>数据压缩</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>使用本功能可删除不需要的历史数据，减小数据库空间占用</source>
        <translation>Deletes history no longer needed, so the database takes less space</translation>
    </message>
    <message>
        <source>清理目标：</source>
        <translation>Clean:</translation>
    </message>
    <message>
        <source>全部规则</source>
        <translation>All rules</translation>
    </message>
    <message>
        <source>日期范围：</source>
        <translation>Dates:</translation>
    </message>
    <message>
        <source>起始日期</source>
        <translation>From</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>To</translation>
    </message>
    <message>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <source>开始清理</source>
        <translation>Clean up</translation>
    </message>
    <message>
        <source>数据压缩可能会使用比较长的时间，这个过程视数据量的多少而定，请耐心等待。</source>
        <translation>Compacting may take a long time, depending on how much data there is; please be patient.</translation>
    </message>
    <message>
        <source>使用前请确认所有GW程序都已经关闭，否则会造成压缩失败。</source>
        <translation>Make sure every GW program is closed first, or compacting fails.</translation>
    </message>
    <message>
        <source>开始压缩</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>数据库大小：</source>
        <translation>Database size:</translation>
    </message>
    <message>
        <source>请选择清理目标，或者选中“全部规则”。</source>
        <translation>Please choose what to clean, or check All rules.</translation>
    </message>
    <message>
        <source>规则“%1”</source>
        <translation>rule “%1”</translation>
    </message>
    <message>
        <source>将删除%1在 %2 至 %3 之间采集的数据，删除后不能恢复。是否继续？</source>
        <translation>This deletes what %1 collected between %2 and %3; it cannot be undone. Go on?</translation>
    </message>
    <message>
        <source>规则“%1”已不存在，没有清理任何数据。</source>
        <translation>Rule “%1” no longer exists; nothing was cleaned.</translation>
    </message>
    <message>
        <source>本次清理工作共删除数据</source>
        <translation>Records deleted by this clean-up: </translation>
    </message>
    <message>
        <source>条</source>
        <translation> </translation>
    </message>
    <message>
        <source>数据压缩失败：</source>
        <translation>Compacting failed: </translation>
    </message>
    <message>
        <source>数据压缩失败：GW数据库正在被另一个程序使用（可能是正在运行的 gw 命令），请结束它后重试。</source>
        <translation>Compacting failed: the GW database is in use by another program (perhaps a gw command at work); end it and try again.</translation>
    </message>
    <message>
        <source>数据压缩失败：GW数据库正在被 %1 使用，请先退出后重试。</source>
        <translation>Compacting failed: the GW database is in use by %1; quit it first and try again.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>数据压缩完成，是否启动GW主程序？</source>
        <translation>Compacting is done. Start GW&apos;s main program?</translation>
    </message>
    <message>
        <source>%1：</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>停止下载任务</source>
        <translation>Stop the download task</translation>
    </message>
    <message>
        <source>停止监视任务</source>
        <translation>Stop the watch task</translation>
    </message>
    <message>
        <source>页面列表完成</source>
        <translation>List pages done</translation>
    </message>
    <message>
        <source>本站规则中没有设置列表分页！</source>
        <translation>This site&apos;s rule sets no list pages!</translation>
    </message>
    <message>
        <source>数据库错误：</source>
        <translation>Database error: </translation>
    </message>
    <message>
        <source>正在核对帐号：%1。。。</source>
        <translation>Checking the account %1...</translation>
    </message>
    <message>
        <source>正在获取用户：%1的Cookies信息。。。</source>
        <translation>Getting the cookies of user %1...</translation>
    </message>
    <message>
        <source>列表页面分析完毕。。。</source>
        <translation>The list page was analysed...</translation>
    </message>
    <message>
        <source>登录页面分析完毕。。。</source>
        <translation>The login page was analysed...</translation>
    </message>
    <message>
        <source>目标页面分析完毕......</source>
        <translation>The target page was analysed...</translation>
    </message>
    <message>
        <source>单行文本框：用户直接输入的文字，如用户名、标题。</source>
        <translation>Text box: words the user types, such as a user name or title.</translation>
    </message>
    <message>
        <source>密码框：输入的内容不显示，通常填写账号密码。</source>
        <translation>Password box: what is typed is not shown; usually the account&apos;s password.</translation>
    </message>
    <message>
        <source>隐藏字段：页面自带的值，提交时原样发送，常用于校验码和表单标识。</source>
        <translation>Hidden field: the page&apos;s own value, sent as it is; often a check code or the form&apos;s identity.</translation>
    </message>
    <message>
        <source>复选框：选中时发送其值，未选中时不发送。</source>
        <translation>Check box: its value is sent when checked, nothing when not.</translation>
    </message>
    <message>
        <source>单选按钮：同名的一组中只发送选中项的值。</source>
        <translation>Radio button: of a group of one name, only the chosen one&apos;s value is sent.</translation>
    </message>
    <message>
        <source>下拉列表：发送选中项的值。</source>
        <translation>Drop-down list: the chosen item&apos;s value is sent.</translation>
    </message>
    <message>
        <source>多行文本框：通常是帖子正文。</source>
        <translation>Text area: usually the post&apos;s body.</translation>
    </message>
    <message>
        <source>提交按钮：有名称时随表单发送其值。</source>
        <translation>Submit button: when it has a name, its value is sent with the form.</translation>
    </message>
    <message>
        <source>普通按钮：一般不随表单发送。</source>
        <translation>Button: usually not sent with the form.</translation>
    </message>
    <message>
        <source>图片按钮：点击提交表单，会附带点击坐标。</source>
        <translation>Image button: a click submits the form with the click&apos;s position.</translation>
    </message>
    <message>
        <source>文件上传框：以 multipart/form-data 方式发送文件。</source>
        <translation>File upload: the file is sent as multipart/form-data.</translation>
    </message>
    <message>
        <source>表单提交地址：表单的 action 属性，登录或发帖数据发送到这里。</source>
        <translation>Form address: the form&apos;s action, where the login or post is sent.</translation>
    </message>
    <message>
        <source>自定义信息：从账号的自定义信息中按标题取值。</source>
        <translation>Custom value: taken by its name from the account&apos;s custom values.</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>窗口使用：</source>
        <translation>The windows speak:</translation>
    </message>
    <message>
        <source>跟随桌面</source>
        <translation>The desktop&apos;s language</translation>
    </message>
    <message>
        <source>程序下次启动时生效</source>
        <translation>Takes effect when the programs start next</translation>
    </message>
    <message>
        <source>关闭</source>
        <comment>switched off</comment>
        <translation>Off</translation>
    </message>
</context>
</TS>
